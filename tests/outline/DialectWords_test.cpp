// The registers and directives completion offers, checked against the assemblers installed
// here: a register is tagged with exactly the assemblers that take it as one, and every
// directive of a dialect is a word its assembler knows. An assembler that is not installed
// skips its tests.

#include "outline/DialectWords.h"

#include "highlight/Mnemonics.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vt {
namespace {

namespace fs = std::filesystem;

std::string ShellQuote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// What the command prints for a source of text (its standard output and error); the command
// gets the source's path and then "output" in the folder.
std::string Output(const std::string& command, const std::string& text, const std::string& extension,
                   const std::string& output = "-o")
{
    test::TempFolder folder;
    const std::string source = folder / ("probe" + extension);
    test::writeBytes(source, text);
    // Small sources, but the limits stand in case a probe makes an assembler run away.
    const std::string line = "ulimit -f 20000; ulimit -t 20; " + command + " " + ShellQuote(source) + " " + output
                             + " " + ShellQuote(folder / "probe.o") + " 2>&1";
    std::string result;
    if (FILE* pipe = ::popen(line.c_str(), "r")) {
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            result.append(buffer, n);
        ::pclose(pipe);
    }
    return result;
}

// The outputs for many sources, each run alone, a few at once.
std::vector<std::string> Outputs(const std::string& command, const std::vector<std::string>& texts,
                                 const std::string& extension, const std::string& output = "-o")
{
    std::vector<std::string> results(texts.size());
    constexpr std::size_t kAtOnce = 8;
    for (std::size_t from = 0; from < texts.size(); from += kAtOnce) {
        std::vector<std::future<std::string>> running;
        for (std::size_t i = from; i < texts.size() && i < from + kAtOnce; ++i)
            running.push_back(std::async(std::launch::async, [&, i] { return Output(command, texts[i], extension, output); }));
        for (std::size_t k = 0; k < running.size(); ++k)
            results[from + k] = running[k].get();
    }
    return results;
}

// The messages of nasm or GNU as by the line they are about ("probe.asm:3: error: ...").
std::map<int, std::string> ByLine(const std::string& output)
{
    std::map<int, std::string> lines;
    std::size_t at = 0;
    while (at < output.size()) {
        std::size_t end = output.find('\n', at);
        if (end == std::string::npos)
            end = output.size();
        const std::string message = output.substr(at, end - at);
        at = end + 1;
        const std::size_t colon = message.find(":");
        if (colon == std::string::npos)
            continue;
        const int line = std::atoi(message.c_str() + colon + 1);
        if (line > 0)
            lines[line] += message + "\n";
    }
    return lines;
}

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines)
        text += l + "\n";
    return text;
}

bool Installed(const char* path) { return fs::exists(path); }

// nasm refuses a register as a label: "label or instruction expected" ("instruction expected"
// for a segment register, which it reads as a prefix). Any other word is a label.
TEST(DialectWords, NasmTakesExactlyTheRegistersTaggedForIt)
{
    if (!Installed("/usr/bin/nasm"))
        GTEST_SKIP() << "nasm is not installed";
    std::vector<std::string> lines;
    for (const Register& r : RegisterTable())
        lines.push_back(std::string(r.name) + ":");
    const auto messages = ByLine(Output("nasm -f elf64", Lines(lines), ".asm"));
    int n = 0;
    for (const Register& r : RegisterTable()) {
        const auto it = messages.find(++n);
        const bool refused = it != messages.end() && it->second.find("instruction expected") != std::string::npos;
        EXPECT_EQ(refused, (r.assemblers & kNasm) != 0) << r.name;
    }
}

// GNU as warns "register value used as expression" for a register in ".long %name"; an
// unknown name is junk.
TEST(DialectWords, GnuAsTakesExactlyTheRegistersTaggedForIt)
{
    if (!Installed("/usr/bin/as"))
        GTEST_SKIP() << "GNU as is not installed";
    std::vector<std::string> lines;
    for (const Register& r : RegisterTable())
        lines.push_back(".long %" + std::string(r.name));
    const auto messages = ByLine(Output("as --64", Lines(lines), ".s"));
    int n = 0;
    for (const Register& r : RegisterTable()) {
        const auto it = messages.find(++n);
        const bool taken = it != messages.end() && it->second.find("register value used as expression") != std::string::npos;
        EXPECT_EQ(taken, (r.assemblers & kGnuAs) != 0) << r.name;
    }
}

// fasm stops at the first error, so one source cannot hold a refused name per line. Instead it
// says for each name whether it is "eqtype" one register of each class; a name that is no
// register never is. The classes' registers themselves are "reserved word used as symbol" for
// "name:", as a word that is not reserved is not.
TEST(DialectWords, FasmTakesExactlyTheRegistersTaggedForIt)
{
    if (!Installed("/usr/bin/fasm"))
        GTEST_SKIP() << "fasm is not installed";
    const std::vector<std::string> classes{"eax", "k0", "cr0", "dr0", "tr0", "bnd0"};
    std::vector<std::string> labels;
    for (const std::string& c : classes)
        labels.push_back("format ELF64\n" + c + ":\n");
    labels.push_back("format ELF64\nnotareg:\n");
    const auto said = Outputs("fasm", labels, ".asm", "");
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(said[i].find("reserved word used as symbol") != std::string::npos, i < classes.size()) << labels[i];

    std::string text = "format ELF64\n";
    for (const Register& r : RegisterTable()) {
        const std::string name(r.name);
        std::string test;
        for (const std::string& c : classes)
            test += (test.empty() ? "" : " | ") + name + " eqtype " + c;
        text += "if " + test + "\n display \"R " + name + "\",10\nelse\n display \"N " + name + "\",10\nend if\n";
    }
    const std::string output = Output("fasm", text, ".asm", "");
    for (const Register& r : RegisterTable()) {
        const bool taken = output.find("R " + std::string(r.name) + "\n") != std::string::npos;
        const bool told = taken || output.find("N " + std::string(r.name) + "\n") != std::string::npos;
        EXPECT_TRUE(told) << r.name << ": " << output;
        EXPECT_EQ(taken, (r.assemblers & kFasm) != 0) << r.name;
    }
}

TEST(DialectWords, EveryDialectHasItsDirectivesOnceInLowerCase)
{
    for (Dialect d : {Dialect::Classic, Dialect::Nasm, Dialect::Gas, Dialect::Fasm}) {
        std::set<std::string_view> seen;
        ASSERT_FALSE(DirectivesOf(d).empty());
        for (std::string_view w : DirectivesOf(d)) {
            EXPECT_TRUE(seen.insert(w).second) << w << " twice";
            for (char c : w)
                EXPECT_FALSE(c >= 'A' && c <= 'Z') << w;
            EXPECT_FALSE(IsMnemonic(w)) << w << " is a mnemonic";
        }
    }
    std::set<std::string_view> registers;
    for (const Register& r : RegisterTable())
        EXPECT_TRUE(registers.insert(r.name).second) << r.name << " twice";
}

// Each directive goes in a source of its own: a block one opens (%macro, .rept) would hide the
// lines after it. nasm takes an unknown word alone on a line for a label ("label alone on a
// line without a colon might be in error"), and an unknown "%name" as neither label nor
// instruction; its directives that are macros over a primitive (section, global ...) say
// instead that the macro takes parameters. The output format bin knows org.
TEST(DialectWords, NasmKnowsItsDirectives)
{
    if (!Installed("/usr/bin/nasm"))
        GTEST_SKIP() << "nasm is not installed";
    const auto directives = DirectivesOf(Dialect::Nasm);
    std::vector<std::string> words(directives.begin(), directives.end());
    words.push_back("notadirective");
    words.push_back("%notadirective");
    std::vector<std::string> texts;
    for (const std::string& w : words)
        texts.push_back(w + "\n");
    const auto outputs = Outputs("nasm -w+all -f bin", texts, ".asm");
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        const std::string& said = outputs[i];
        const bool unknown = w.starts_with('%') ? said.find("label or instruction expected") != std::string::npos
                                                : said.find("label alone on a line") != std::string::npos
                                                      && said.find("macro `" + w + "' exists") == std::string::npos;
        EXPECT_EQ(unknown, w.ends_with("notadirective")) << w << ": " << said;
    }
}

TEST(DialectWords, GnuAsKnowsItsDirectives)
{
    if (!Installed("/usr/bin/as"))
        GTEST_SKIP() << "GNU as is not installed";
    const auto directives = DirectivesOf(Dialect::Gas);
    std::vector<std::string> words(directives.begin(), directives.end());
    words.push_back(".notadirective");
    std::vector<std::string> texts;
    for (const std::string& w : words)
        texts.push_back(w + "\n");
    const auto outputs = Outputs("as --64", texts, ".s");
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        const std::string& said = outputs[i];
        EXPECT_EQ(said.find("unknown pseudo-op") != std::string::npos, w == ".notadirective") << w << ": " << said;
    }
}

// fasm says "illegal instruction" for a word it does not know at the start of a line; a
// directive that follows a name (equ, fix) or lives in a macro (local) is tried there, and a
// size word or operator, which cannot start a line, is a "reserved word used as symbol".
TEST(DialectWords, FasmKnowsItsDirectives)
{
    if (!Installed("/usr/bin/fasm"))
        GTEST_SKIP() << "fasm is not installed";
    const auto directives = DirectivesOf(Dialect::Fasm);
    std::vector<std::string> words(directives.begin(), directives.end());
    words.push_back("notadirective");
    std::vector<std::string> alone, named, inMacro, label;
    for (const std::string& w : words) {
        alone.push_back(w + "\n");
        named.push_back("a " + w + " 1\n");
        inMacro.push_back("macro m {\n" + w + " x\n}\nm\n");
        label.push_back(w + ":\n");
    }
    const auto saidAlone = Outputs("fasm", alone, ".asm", "");
    const auto saidNamed = Outputs("fasm", named, ".asm", "");
    const auto saidInMacro = Outputs("fasm", inMacro, ".asm", "");
    const auto saidLabel = Outputs("fasm", label, ".asm", "");
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto knows = [](const std::string& said) { return said.find("illegal instruction") == std::string::npos; };
        const bool known = knows(saidAlone[i]) || knows(saidNamed[i]) || knows(saidInMacro[i])
                           || saidLabel[i].find("reserved word used as symbol") != std::string::npos;
        EXPECT_EQ(known, words[i] != "notadirective") << words[i];
    }
}

} // namespace
} // namespace vt
