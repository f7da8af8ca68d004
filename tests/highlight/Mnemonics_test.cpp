// The reserved words. Besides the lookup, the list is checked against the assemblers
// installed here, both ways: each listed name is one that its assembler accepts, and every
// instruction that an assembler knows (taken from the assembler's own binary, not from the
// list) is listed. An assembler that is not installed skips its tests.

#include "highlight/Mnemonics.h"
#include "support/TempFolder.h"
#include "support/PosixOnly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace vt {
namespace {

namespace fs = std::filesystem;

TEST(Mnemonics, InstructionsOfEveryFamilyInAnyLetterCase)
{
    for (const char* word :
         {"aaa", "xor", "MOV", "Push", "pOp", "jmp", "JNZ", "cmovnle", "setpo", "lock", "REP", "cmpxchg16b", "movsd",
          "int3", "syscall", "endbr64", "f2xm1", "FYL2XP1", "fucomip", "emms", "addps", "maskmovdqu", "pcmpistrm",
          "vzeroupper", "vfmsubadd213pd", "cmpeqps", "vcmpnge_uqsd",
          // Beyond AVX2: AVX-512 and its mask registers, FP16, AMX, 3DNow!, CET, MPX, SGX.
          "vaddph", "kmovw", "vpternlogd", "tdpbf16ps", "pfadd", "endbr32", "incsspq", "bndmov", "encls",
          // Gaps inside the families, and the bnd prefix.
          "xsave64", "xrstors64", "pclmullqhqdq", "retq", "retw", "iretw", "pushaw", "popaw", "pushfw", "serialize",
          "movdir64b", "cldemote", "wbnoinvd", "tpause", "umwait", "ptwrite", "clzero", "mwaitx", "prefetchwt1",
          "ud2a", "ud2b", "int01", "bnd",
          // GNU as and fasm spellings.
          "movl", "addq", "movabsq", "movsbl", "leaq", "fadds", "cltq", "pushd", "loopd"})
        EXPECT_TRUE(IsMnemonic(word)) << word;
}

TEST(Mnemonics, RegistersDirectivesAndOtherWordsAreNot)
{
    for (const char* word :
         {"", "eax", "AX", "cs", "xmm0", "ymm15", "k1", "st", "segment", "section", "ENDS", "assume", "db", "dw",
          "resb", "incbin", "equ", "times", "global", "format", "proc", "endp", "macro", "struc", "byte", "word",
          "dword", "qword", "ptr", "short", "public", "end", "movv", "mo", "x", "cmpgtps", "vaeskeygenassistx",
          "mov\xe9", "m\xd0v", "_mov", "mov_"})
        EXPECT_FALSE(IsMnemonic(word)) << word;
}

TEST(Mnemonics, EveryListedNameIsFoundInAnyCaseOnceAndHasAnAssembler)
{
    std::set<std::string_view> distinct;
    for (const Mnemonic& m : MnemonicList()) {
        std::string upper(m.name);
        std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return char(std::toupper(c)); });
        EXPECT_TRUE(IsMnemonic(m.name)) << m.name;
        EXPECT_TRUE(IsMnemonic(upper)) << upper;
        EXPECT_TRUE(distinct.insert(m.name).second) << m.name << " is listed twice";
        EXPECT_NE(m.assemblers & (kNasm | kGnuAs | kFasm), 0u) << m.name;
    }
}

// ---- The assemblers ---------------------------------------------------------------------

std::string ShellQuote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool Installed(const std::string& path) { return fs::exists(path); }

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the command on a source file of the lines, one per line, and returns every message
// by the number of the line it is about (the first line is 1).
std::map<int, std::vector<std::string>> Messages(const std::string& command, const std::vector<std::string>& lines,
                                                 const std::string& extension)
{
    test::TempFolder folder;
    const std::string source = folder / ("probe" + extension);
    std::string text;
    for (const std::string& l : lines)
        text += l + "\n";
    test::writeBytes(source, text);
    const std::string line = command + " " + ShellQuote(source) + " -o " + ShellQuote(folder / "probe.o") + " 2>&1";
    std::string output;
    if (FILE* pipe = ::popen(line.c_str(), "r")) {
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        ::pclose(pipe);
    }
    std::map<int, std::vector<std::string>> byLine;
    const std::string prefix = source + ":";
    for (std::size_t at = 0; at < output.size();) {
        std::size_t end = output.find('\n', at);
        if (end == std::string::npos)
            end = output.size();
        const std::string message = output.substr(at, end - at);
        at = end + 1;
        if (message.rfind(prefix, 0) != 0 || !std::isdigit(static_cast<unsigned char>(message[prefix.size()])))
            continue;
        const std::size_t colon = message.find(':', prefix.size());
        if (colon == std::string::npos || colon + 2 > message.size())
            continue;
        byLine[std::atoi(message.c_str() + prefix.size())].push_back(message.substr(colon + 2));
    }
    return byLine;
}

// Every lower-case word (a letter first, two characters or more) that ends a printable
// string of the file, and every such tail of it: an assembler's name table, whose names the
// linker may keep as the tails of longer strings ("push" as the end of "%push").
std::set<std::string> WordsOfBinary(const std::string& path)
{
    const std::string data = ReadFile(path);
    std::set<std::string> words;
    std::size_t i = 0;
    while (i < data.size()) {
        std::size_t j = i;
        while (j < data.size() && data[j] >= 0x20 && data[j] <= 0x7e)
            ++j;
        std::size_t tail = j;
        while (tail > i && (std::islower(static_cast<unsigned char>(data[tail - 1]))
                            || std::isdigit(static_cast<unsigned char>(data[tail - 1])) || data[tail - 1] == '_'))
            --tail;
        if (j - i >= 2)
            for (std::size_t k = tail; k + 2 <= j; ++k)
                if (std::islower(static_cast<unsigned char>(data[k])))
                    words.insert(data.substr(k, j - k));
        i = j + 1;
    }
    return words;
}

std::vector<std::string> Listed(unsigned assembler)
{
    std::vector<std::string> names;
    for (const Mnemonic& m : MnemonicList())
        if (m.assemblers & assembler)
            names.emplace_back(m.name);
    return names;
}

// nasm reports "parser: instruction expected" for "times 1 WORD nop" exactly when it does
// not know WORD as an instruction or prefix; a known one with the wrong operand gives
// another message (or none). The words of the lines that nasm knows.
std::set<std::string> NasmKnows(const std::vector<std::string>& words)
{
    std::vector<std::string> lines;
    for (const std::string& w : words)
        lines.push_back("times 1 " + w + " nop");
    const auto messages = Messages("nasm -f elf64", lines, ".asm");
    std::set<std::string> known;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto it = messages.find(int(i) + 1);
        const bool unknown = it != messages.end() && std::any_of(it->second.begin(), it->second.end(), [](auto& m) {
                                 return m.find("instruction expected") != std::string::npos;
                             });
        if (!unknown)
            known.insert(words[i]);
    }
    return known;
}

// nasm's data directives and the segment registers pass that test as well; they are not
// instructions.
const std::set<std::string> kNasmNotInstructions = {"db",   "dw",   "dd",   "dq",   "dt",   "do",     "dy",
                                                    "dz",   "resb", "resw", "resd", "resq", "rest",   "reso",
                                                    "resy", "resz", "incbin", "equ", "cs",  "ds",     "es",
                                                    "fs",   "gs",   "ss",   "segr6", "segr7"};

TEST(Mnemonics, NasmKnowsEveryNameListedForIt)
{
    VT_POSIX_ONLY("runs the installed Linux assemblers");
    if (!Installed("/usr/bin/nasm")) {
        GTEST_SKIP() << "nasm is not installed";
    }
    const auto listed = Listed(kNasm);
    ASSERT_GT(listed.size(), 2000u);
    const auto known = NasmKnows(listed);
    for (const std::string& name : listed) {
        EXPECT_TRUE(known.count(name)) << name << ": nasm does not know it";
        EXPECT_FALSE(kNasmNotInstructions.count(name)) << name << " is a directive or a register";
    }
}

TEST(Mnemonics, EveryInstructionNasmKnowsIsListed)
{
    VT_POSIX_ONLY("runs the installed Linux assemblers");
    if (!Installed("/usr/bin/nasm")) {
        GTEST_SKIP() << "nasm is not installed";
    }
    const auto words = WordsOfBinary("/usr/bin/nasm");
    const auto known = NasmKnows({words.begin(), words.end()});
    // Well-known names that must be among them, so that an empty result fails too.
    for (const char* name : {"mov", "push", "vaddph", "kmovw", "xsave64", "lock", "bnd"})
        ASSERT_TRUE(known.count(name)) << name;
    for (const std::string& name : known) {
        EXPECT_TRUE(kNasmNotInstructions.count(name) || IsMnemonic(name)) << name << ": nasm knows it";
    }
}

// GNU as: for "WORD %eax,%eax,%eax,%eax,%eax" it names a mnemonic of its table in its
// complaint ("number of operands mismatch for `mov'"), and an unknown word as "no such
// instruction". A spelling with a size suffix (movl) is named as its base mnemonic, so it
// counts when as assembles it with one of these operand forms; a prefix when it assembles
// "WORD nop".
const std::vector<std::string> kGasForms = {
    "", "(%rax)", "%al", "%ax", "%eax", "%rax", "$1", "*%rax", "*(%rax)", "$1,(%rax)", "$1,%al", "$1,%ax", "$1,%eax",
    "$1,%rax", "%al,(%rax)", "%ax,(%rax)", "%eax,(%rax)", "%rax,(%rax)", "(%rax),%al", "(%rax),%ax", "(%rax),%eax",
    "(%rax),%rax", "%al,%al", "%ax,%ax", "%eax,%eax", "%rax,%rax", "%al,%ax", "%al,%eax", "%al,%rax", "%ax,%eax",
    "%ax,%rax", "%eax,%rax", "%cl,(%rax)", "%cl,%eax", "%dx,%al", "%al,%dx", "%dx,%ax", "%ax,%dx", "%dx,%eax",
    "%eax,%dx", "(%rax),%xmm0", "%eax,%xmm0", "%rax,%xmm0", "%xmm0,%eax", "%xmm0,%rax", "%xmm0,(%rax)",
    "$1,%eax,%eax", "$1,(%rax),%eax", "%cl,%eax,(%rax)", "$1,%eax,(%rax)", "%eax,%eax,%eax", "(%rax),%xmm0,%xmm1",
    "%eax,%xmm0,%xmm1", "%rax,%xmm0,%xmm1", "$1,%xmm0,%eax", "%es:(%rdi),%ds:(%rsi)", "%ds:(%rsi),%es:(%rdi)",
    "(%eax)", "%eax,(%eax)", "(%eax),%eax", "$1,(%eax)", "*(%eax)", "*%eax"};

// The words that as names as its own mnemonic in 64-bit or 32-bit mode.
std::set<std::string> GasMnemonics(const std::vector<std::string>& words)
{
    std::vector<std::string> lines;
    for (const std::string& w : words)
        lines.push_back(w + " %eax,%eax,%eax,%eax,%eax");
    std::set<std::string> named;
    for (const char* mode : {"as --64", "as --32"}) {
        for (const auto& [line, messages] : Messages(mode, lines, ".s")) {
            const std::string& word = words[std::size_t(line) - 1];
            for (const std::string& m : messages)
                if (m.find("no such instruction") == std::string::npos && m.find("`" + word + "'") != std::string::npos)
                    named.insert(word);
        }
    }
    return named;
}

// The words of which as assembles at least one of the lines word + " " + form.
std::set<std::string> GasAssembles(const std::vector<std::string>& words, const std::vector<std::string>& forms)
{
    std::vector<std::string> lines;
    for (const std::string& w : words)
        for (const std::string& f : forms)
            lines.push_back(w + " " + f);
    std::set<std::string> accepted;
    for (const char* mode : {"as --64", "as --32"}) {
        const auto messages = Messages(mode, lines, ".s");
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!messages.count(int(i) + 1))
                accepted.insert(words[i / forms.size()]);
    }
    return accepted;
}

std::set<std::string> GasAccepts(const std::vector<std::string>& words)
{
    std::set<std::string> accepted = GasMnemonics(words);
    std::vector<std::string> rest;
    for (const std::string& w : words)
        if (!accepted.count(w))
            rest.push_back(w);
    accepted.merge(GasAssembles(rest, kGasForms));
    accepted.merge(GasAssembles(rest, {"nop"}));
    return accepted;
}

// as also takes the segment registers as prefixes, and these old names of the size
// prefixes, which are size words in Intel syntax.
const std::set<std::string> kGasNotInstructions = {"aword", "dword", "cs", "ds", "es", "fs", "gs", "ss"};

TEST(Mnemonics, GnuAsAcceptsEveryNameListedForIt)
{
    VT_POSIX_ONLY("runs the installed Linux assemblers");
    if (!Installed("/usr/bin/as")) {
        GTEST_SKIP() << "GNU as is not installed";
    }
    const auto listed = Listed(kGnuAs);
    ASSERT_GT(listed.size(), 2000u);
    const auto accepted = GasAccepts(listed);
    for (const std::string& name : listed) {
        EXPECT_TRUE(accepted.count(name)) << name << ": as does not accept it";
        EXPECT_FALSE(kGasNotInstructions.count(name)) << name << " is a register or a size word";
    }
}

TEST(Mnemonics, EveryMnemonicOfGnuAsIsListed)
{
    VT_POSIX_ONLY("runs the installed Linux assemblers");
    if (!Installed("/usr/bin/as")) {
        GTEST_SKIP() << "GNU as is not installed";
    }
    const auto words = WordsOfBinary("/usr/bin/x86_64-linux-gnu-as");
    const auto named = GasMnemonics({words.begin(), words.end()});
    for (const char* name : {"mov", "movabs", "vaddph", "kmovw", "xsave64"})
        ASSERT_TRUE(named.count(name)) << name;
    for (const std::string& name : named) {
        EXPECT_TRUE(kGasNotInstructions.count(name) || IsMnemonic(name)) << name << ": as knows it";
    }
}

// fasm keeps its instructions (and the directives that it handles as they are) in a table of
// names grouped by length: before the two-letter names ("bt" first) stand, for each length
// from 2 on, the table's offset and the count of names.
std::set<std::string> FasmTable()
{
    const std::string data = ReadFile("/usr/bin/fasm");
    const std::size_t first = data.find(std::string("bt\x04", 3));
    std::set<std::string> names;
    if (first == std::string::npos || first < 0x40)
        return names;
    const std::size_t base = first - 0x40;
    const auto word = [&](std::size_t at) { return unsigned(std::uint8_t(data[at])) | unsigned(std::uint8_t(data[at + 1])) << 8; };
    if (word(base) != 0x40)
        return names;
    for (std::size_t k = 0; k < 16; ++k) {
        const std::size_t size = k + 2;
        const std::size_t offset = word(base + 4 * k), count = word(base + 4 * k + 2);
        for (std::size_t j = 0; j < count && base + offset + (j + 1) * (size + 3) <= data.size(); ++j)
            names.insert(data.substr(base + offset + j * (size + 3), size));
    }
    return names;
}

const std::set<std::string> kFasmDirectives = {
    "align",   "assert", "break", "data",  "display", "else",   "end",   "entry", "err",    "extrn",  "format",
    "heap",    "if",     "label", "load",  "org",     "public", "repeat", "section", "segment", "stack", "store",
    "times",   "virtual", "while", "useavx256", "useavx512"};

TEST(Mnemonics, FasmKnowsEveryNameListedForItAndEachOfItsInstructionsIsListed)
{
    VT_POSIX_ONLY("runs the installed Linux assemblers");
    if (!Installed("/usr/bin/fasm")) {
        GTEST_SKIP() << "fasm is not installed";
    }
    const auto table = FasmTable();
    for (const char* name : {"mov", "pushd", "vaddps", "kmovw", "aaa"})
        ASSERT_TRUE(table.count(name)) << name;
    for (const std::string& name : Listed(kFasm)) {
        EXPECT_TRUE(table.count(name)) << name << ": not in fasm's table";
        EXPECT_FALSE(kFasmDirectives.count(name)) << name << " is a directive";
    }
    for (const std::string& name : table) {
        EXPECT_TRUE(kFasmDirectives.count(name) || IsMnemonic(name)) << name << ": fasm knows it";
    }
}

// ---- The shipped templates --------------------------------------------------------------

fs::path SourceDir()
{
    if (const char* env = std::getenv("VELTRANO_SOURCE_DIR"); env && *env)
        return env;
    return VELTRANO_SOURCE_DIR;
}

// The words of a source outside comments and strings (";" or "#" to the line's end).
std::vector<std::string> TemplateWords(const std::string& text)
{
    std::set<std::string> words;
    static const std::regex word("[A-Za-z_][A-Za-z0-9_]*");
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        line = line.substr(0, line.find_first_of(";#'\""));
        for (std::sregex_iterator it(line.begin(), line.end(), word), stop; it != stop; ++it) {
            const std::size_t p = std::size_t(it->position());
            if (p == 0 || (line[p - 1] != '.' && line[p - 1] != '%' && line[p - 1] != '$' && line[p - 1] != '\\'))
                words.insert(it->str());
        }
    }
    return {words.begin(), words.end()};
}

TEST(Mnemonics, EveryInstructionOfTheShippedTemplatesIsAReservedWord)
{
    VT_POSIX_ONLY("runs the installed Linux assemblers");
    struct Row {
        const char* file;
        const char* tool;
    };
    const Row rows[] = {{"NASM x86-64 Linux.msk", "/usr/bin/nasm"},
                        {"NASM 32-bit Linux.msk", "/usr/bin/nasm"},
                        {"GNU as x86-64 Linux.msk", "/usr/bin/as"},
                        {"FASM x86-64 Linux.msk", "/usr/bin/fasm"}};
    for (const Row& r : rows) {
        if (!Installed(r.tool))
            continue;
        const auto words = TemplateWords(ReadFile(SourceDir() / "masks" / r.file));
        std::vector<std::string> lower;
        for (std::string w : words) {
            std::transform(w.begin(), w.end(), w.begin(), [](char c) { return char(std::tolower(c)); });
            lower.push_back(w);
        }
        std::set<std::string> instructions;
        if (std::string(r.tool) == "/usr/bin/nasm") {
            for (const std::string& w : NasmKnows(lower))
                if (!kNasmNotInstructions.count(w))
                    instructions.insert(w);
        } else if (std::string(r.tool) == "/usr/bin/as") {
            instructions = GasAccepts(lower);
        } else {
            const auto table = FasmTable();
            for (const std::string& w : lower)
                if (table.count(w) && !kFasmDirectives.count(w))
                    instructions.insert(w);
        }
        EXPECT_GE(instructions.size(), 4u) << r.file; // mov, syscall, call, ret at least
        for (const std::string& w : instructions)
            EXPECT_TRUE(IsMnemonic(w)) << r.file << ": " << w;
    }
}

} // namespace
} // namespace vt
