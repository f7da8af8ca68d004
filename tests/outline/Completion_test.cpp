// Completion's logic: the word before the caret (comments, strings and numbers offer nothing),
// the words that complete it in their order and letter case, from the names of a scanned
// source and each dialect's mnemonics, registers and directives, and when a key offers a list.

#include "outline/Completion.h"

#include "highlight/Mnemonics.h"
#include "outline/StructureParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vt {
namespace {

// A NASM source whose names begin alike in several letter cases.
StructureTables nasmNames()
{
    StructureTables tables;
    ParseStructure("msg_len equ 5\nmsgHello db 'hi'\nMsgBox:\n  global main\nmain:\n.loop:\n  call main\n"
                   "struc Point\n.x resd 1\nendstruc\nmovement db 1\n",
                   RulesFor(Dialect::Nasm), tables);
    return tables;
}

std::vector<std::string> first(std::vector<std::string> words, std::size_t n)
{
    words.resize(std::min(words.size(), n));
    return words;
}

TEST(CompletionWord, EndsAtTheCaretAndNotInCommentsStringsOrNumbers)
{
    struct Row {
        const char* line;
        std::optional<std::string> word;
    };
    const Row rows[] = {
        {"  mov ea", "ea"},
        {"  jmp .lo", ".lo"},
        {"%ma", "%ma"},
        {"  mov eax, [ebx+va", "va"},
        {"  movl %ea", "%ea"},
        {"x db 'a;b', le", "le"},  // after a string that ends
        {"  push ", ""},
        {"", ""},
        {"msg db 'hel", std::nullopt},
        {"  mov eax, 1 ; lo", std::nullopt},
        {"# co", std::nullopt},
        {"  add ax, 0F", std::nullopt},
        {"  add ax, 10", std::nullopt},
        {"  ret ;", std::nullopt},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CompletionWord(r.line), r.word) << r.line;
    // A line too long to read on every key.
    const std::string longLine(kLongestCompletionLine + 1, 'a');
    EXPECT_EQ(CompletionWord(longLine), std::nullopt);
    EXPECT_EQ(CompletionWord(std::string(kLongestCompletionLine - 2, ' ') + "ab"), std::optional<std::string>("ab"));
}

TEST(Completions, NamesInTheirCaseFirstThenTheDialectsWordsInTheTypedCase)
{
    const StructureTables names = nasmNames();
    struct Row {
        Dialect dialect;
        const char* typed;
        std::vector<std::string> words;  // the whole list
    };
    const Row rows[] = {
        // The names as declared: the typed case first, shorter first; then the other case.
        {Dialect::Nasm, "ms", {"msg_len", "msgHello", "MsgBox"}},
        {Dialect::Nasm, "Ms", {"MsgBox", "msg_len", "msgHello"}},
        // Local labels and a structure's fields are names too.
        {Dialect::Nasm, ".l", {".loop"}},
        {Dialect::Nasm, "Poi", {"Point"}},
        // A NASM directive; GNU as's registers after "%", in the case typed.
        {Dialect::Nasm, "%ma", {"%macro"}},
        {Dialect::Gas, "%e", {"%es", "%eax", "%ebp", "%ebx", "%ecx", "%edi", "%edx", "%eip", "%esi", "%esp"}},
        {Dialect::Gas, "%ES", {"%ES", "%ESI", "%ESP"}},
        {Dialect::Gas, ".te", {".text"}},
        // fasm's own registers and directives, not nasm's.
        {Dialect::Fasm, "r8", {"r8", "r8b", "r8d", "r8l", "r8w"}},
        {Dialect::Nasm, "r8", {"r8", "r8b", "r8d", "r8w"}},
        {Dialect::Fasm, "rb", {"rbp", "rbx", "rb"}},
        {Dialect::Nasm, "rb", {"rbp", "rbx"}},
        // Classic: the words of its fixed rules come after the mnemonics.
        {Dialect::Classic, "str", {"str", "struc"}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Completions(r.typed, names, r.dialect), r.words) << DialectName(r.dialect) << " " << r.typed;
}

TEST(Completions, MnemonicsOfTheDialectsAssemblerKeepTheTypedLetters)
{
    const StructureTables names = nasmNames();
    // Names first, then the mnemonics, shortest first.
    EXPECT_EQ(first(Completions("mo", names, Dialect::Nasm), 4),
              (std::vector<std::string>{"movement", "mov", "movd", "movq"}));
    EXPECT_EQ(first(Completions("MO", names, Dialect::Nasm), 3), (std::vector<std::string>{"movement", "MOV", "MOVD"}));
    EXPECT_EQ(first(Completions("Mo", names, Dialect::Nasm), 3), (std::vector<std::string>{"movement", "Mov", "Movd"}));
    // GNU as spells sizes into its mnemonics; nasm does not know those spellings.
    const auto gas = Completions("movl", StructureTables{}, Dialect::Gas);
    EXPECT_EQ(first(gas, 1), std::vector<std::string>{"movl"});
    const auto nasm = Completions("movab", StructureTables{}, Dialect::Nasm);
    EXPECT_TRUE(nasm.empty()) << nasm.front();
    EXPECT_EQ(first(Completions("movab", StructureTables{}, Dialect::Gas), 2),
              (std::vector<std::string>{"movabs", "movabsq"}));
    // Every word offered begins with the letters typed, as typed.
    for (const std::string& w : Completions("Vf", names, Dialect::Fasm)) {
        EXPECT_EQ(w.substr(0, 2), "Vf");
        EXPECT_TRUE(std::none_of(w.begin() + 2, w.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) << w;
    }
}

TEST(Completions, EachWordOnceAndAtMostTheLimit)
{
    StructureTables tables;
    // A name twice, a name that is also a mnemonic, and one too long for the list.
    ParseStructure("loop_a:\nloop_a:\nloop db 1\n" + std::string(201, 'l') + ":\n", RulesFor(Dialect::Classic), tables);
    const auto words = Completions("loo", tables, Dialect::Classic);
    EXPECT_EQ(first(words, 3), (std::vector<std::string>{"loop", "loop_a", "loopd"}));
    EXPECT_EQ(std::count(words.begin(), words.end(), "loop"), 1);
    EXPECT_EQ(std::count(words.begin(), words.end(), "loop_a"), 1);
    EXPECT_TRUE(std::none_of(words.begin(), words.end(), [](const std::string& w) { return w.size() > 200; }));
    EXPECT_EQ(Completions("", tables, Dialect::Nasm).size(), kMaxCompletions);
    EXPECT_EQ(Completions("l", tables, Dialect::Nasm, 3).size(), 3u);
}

TEST(OfferCompletions, AKeyOffersForTheSecondLetterOfAnUnfinishedWord)
{
    const StructureTables names = nasmNames();
    struct Row {
        const char* line;
        char next;
        CompletionTrigger trigger;
        std::size_t typedLength;
        const char* best;  // nullptr: no list
    };
    const Row rows[] = {
        {"  ms", '\0', CompletionTrigger::Typed, 2, "msg_len"},
        {"  jmp ma", '\0', CompletionTrigger::Typed, 2, "main"},
        {"  jmp ma", ' ', CompletionTrigger::Typed, 2, "main"},
        {"  jmp ma", ',', CompletionTrigger::Typed, 2, "main"},
        {"  m", '\0', CompletionTrigger::Typed, 0, nullptr},   // one letter
        {"  mo", 'v', CompletionTrigger::Typed, 0, nullptr},   // typed inside a word
        {"  mov", '\0', CompletionTrigger::Typed, 0, nullptr},  // a finished word: Enter stays Enter
        {"  MAIN", '\0', CompletionTrigger::Typed, 0, nullptr},
        {"  xyzzy", '\0', CompletionTrigger::Typed, 0, nullptr},  // nothing begins so
        {"; ms", '\0', CompletionTrigger::Typed, 0, nullptr},
        {"  db 'ms", '\0', CompletionTrigger::Typed, 0, nullptr},
        // Ctrl+Space: for a finished word, one letter and none as well, never in a comment.
        {"  mov", '\0', CompletionTrigger::Asked, 3, "movement"},
        {"  m", '\0', CompletionTrigger::Asked, 1, "main"},
        {"  mo", 'v', CompletionTrigger::Asked, 2, "movement"},
        {"  ", '\0', CompletionTrigger::Asked, 0, ".x"},
        {"; ms", '\0', CompletionTrigger::Asked, 0, nullptr},
    };
    for (const Row& r : rows) {
        const CompletionOffer offer = OfferCompletions(r.line, r.next, names, Dialect::Nasm, r.trigger);
        const std::string label = std::string(r.line) + "|" + (r.next ? std::string(1, r.next) : "")
                                  + (r.trigger == CompletionTrigger::Asked ? " asked" : " typed");
        if (!r.best) {
            EXPECT_TRUE(offer.words.empty()) << label << ": " << offer.words.front();
            continue;
        }
        ASSERT_FALSE(offer.words.empty()) << label;
        EXPECT_EQ(offer.words.front(), r.best) << label;
        EXPECT_EQ(offer.typedLength, r.typedLength) << label;
    }
}

} // namespace
} // namespace vt
