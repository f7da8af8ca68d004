/*
 * Settles which assembler dialect applies and maps it to its scan rules and its name. A dialect
 * comes from a scheme's assembler path, from a written name, or from a look at the file's name and
 * text. The path and the text fall back to Classic when nothing matches, whereas an unknown
 * written name gives no value. Letter case is folded for ASCII only.
 */
#include "outline/Dialect.h"

#include "outline/DialectLexer.h"
#include "outline/LineSource.h"
#include "outline/StructureParser.h"

#include <string>

namespace vt {

namespace {

std::string lowerCopy(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

bool endsWith(std::string_view s, std::string_view tail)
{
    // The size test must come first: the subtraction is unsigned and would wrap for a short s, and
    // substr throws when its start lies beyond the end.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

} // namespace

Dialect DialectFor(std::string_view assemblerPath, std::optional<Dialect> choice)
{
    if (choice)
        return *choice;
    // The file name alone: after the last slash or backslash (a scheme written on Windows).
    const std::size_t slash = assemblerPath.find_last_of("/\\");
    // Traced for "C:\bin\NASM.EXE ": the part after the last backslash becomes "nasm.exe ", the
    // trailing blank goes, then ".exe", and "nasm" is left. The blanks have to go before the
    // ".exe" test, which looks at the very end. An empty path ends as Classic.
    std::string name = lowerCopy(slash == std::string_view::npos ? assemblerPath : assemblerPath.substr(slash + 1));
    // Blanks around the path were typed into the field along with it.
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.pop_back();
    if (endsWith(name, ".exe"))
        name.resize(name.size() - 4);
    if (name == "nasm" || name == "yasm")
        return Dialect::Nasm;
    if (name == "fasm" || name == "fasm.x64")
        return Dialect::Fasm;
    // The hyphen belongs to the test, so a name that merely ends in "as" is not taken for a cross
    // assembler.
    if (name == "as" || name == "gas" || endsWith(name, "-as"))
        return Dialect::Gas;
    return Dialect::Classic;
}

const LineRules& RulesFor(Dialect dialect)
{
    // Each dialect is named and there is no default, so a compiler that checks switches over enums
    // can report a new dialect left out here.
    switch (dialect) {
    case Dialect::Nasm: return NasmLineRules();
    case Dialect::Gas: return GasLineRules();
    case Dialect::Fasm: return FasmLineRules();
    case Dialect::Classic: break;
    }
    return FixedLineRules();
}

std::optional<Dialect> DialectNamed(std::string_view name)
{
    // The whole name has to match; no folder or ".exe" is removed as in DialectFor. Each result of
    // DialectName reads back as the same dialect.
    const std::string n = lowerCopy(name);
    if (n == "classic")
        return Dialect::Classic;
    if (n == "nasm" || n == "yasm")
        return Dialect::Nasm;
    if (n == "gas" || n == "as")
        return Dialect::Gas;
    if (n == "fasm")
        return Dialect::Fasm;
    return std::nullopt;
}

std::string_view DialectName(Dialect dialect)
{
    switch (dialect) {
    case Dialect::Nasm: return "nasm";
    case Dialect::Gas: return "gas";
    case Dialect::Fasm: return "fasm";
    case Dialect::Classic: break;
    }
    return "classic";
}

Dialect GuessDialect(std::string_view fileName, std::string_view text)
{
    const std::size_t dot = fileName.rfind('.');
    const std::size_t slash = fileName.find_last_of("/\\");
    // A dot before the last slash belongs to a folder: "src.s/readme" has no extension. The
    // comparison is case-sensitive, so ".S" counts and ".SX" does not.
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
        const std::string_view extension = fileName.substr(dot + 1);
        if (extension == "s" || extension == "S" || extension == "sx")
            return Dialect::Gas;
    }
    std::optional<Dialect> found;
    // Words here are wide: all but blanks, control characters, commas, semicolons and quotes, so
    // ".text", "%macro" and "main:" are each one word. The table is static because the constexpr
    // config stores its address.
    static constexpr std::array<bool, 256> kWordChars =
        NameChars([](unsigned char c) { return c > ' ' && c != ',' && c != ';' && c != '\'' && c != '"'; });
    static constexpr LexConfig config{';', false, false, false, false, false, true, &kWordChars};
    ForEachLine(text, [&](std::string_view line) {
        DialectLexer lexer(line, config);
        const Token first = lexer.next();
        // Blank lines, comment lines and lines that start with a string or a comma decide nothing;
        // true goes on to the next line.
        if (!first.word())
            return true;
        const Token second = lexer.next();
        const auto is = [&](std::initializer_list<std::string_view> words) {
            for (std::string_view w : words)
                if (first.keyword(w))
                    return true;
            return false;
        };
        // The second word guards against ordinary uses of the first. "section .text" is NASM, but
        // in "section '.text' code" the second token is a string, so the line is passed over.
        // Testing word() before text[0] also matters because the text of an End token is empty.
        if (first.keyword("format") && second.word()
            && (second.keyword("elf") || second.keyword("elf64") || second.keyword("pe") || second.keyword("pe64")
                || second.keyword("mz") || second.keyword("binary") || second.keyword("coff") || second.keyword("ms")
                || second.keyword("ms64")))
            found = Dialect::Fasm;
        else if (is({"%macro", "%imacro", "%define", "%xdefine", "%assign", "%include", "%ifdef", "%ifndef"})
                 || ((first.keyword("section") || first.keyword("segment")) && second.word() && second.text[0] == '.')
                 || (first.keyword("bits") && (second.text == "16" || second.text == "32" || second.text == "64")))
            found = Dialect::Nasm;
        else if (is({".globl", ".global", ".text", ".data", ".bss", ".section", ".intel_syntax", ".att_syntax",
                     ".code16", ".code32", ".code64", ".type", ".file"}))
            found = Dialect::Gas;
        // Stops at the first line that decided, so later lines cannot overrule it.
        return !found;
    });
    return found.value_or(Dialect::Classic);
}

} // namespace vt
