/*
 * Checks which items ParseStructure finds in a text, and on which lines. Tests pass text to
 * scan(), which fills fresh StructureTables and has itemsOf() flatten them into strings, to be
 * compared with lists written by hand. Single-line rules sit in one parameter table; line ends,
 * NUL bytes, reused tables, the 3000-item limit and huge lines have tests of their own. The last
 * test compares the parser with literalScan(), a slow second reading of the same rules, on random
 * lines.
 */
#include "outline/StructureParser.h"

#include "base/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vt {
namespace {

// These words start each item string. The expected lists spell them out and the last test counts
// items by them, so a changed word has to change there too.
const char* categoryName(Category c)
{
    switch (c) {
    case Category::Variables: return "var";
    case Category::Labels: return "label";
    case Category::Procedures: return "proc";
    case Category::Macroses: return "macro";
    case Category::Structures: return "struc";
    case Category::Constants: return "const";
    }
    return "?";
}

// Every item of the tables, category by category in table order: "var x: db 3" is the
// variable "x:" of kind "db" on line 3.
std::vector<std::string> itemsOf(const StructureTables& tables)
{
    std::vector<std::string> items;
    for (Category c : kCategories) {
        const CategoryTable& t = tables[c];
        // Entry 0 has to be readable and blank even in a table with no items; the real items run
        // from 1 to count().
        EXPECT_TRUE(t.entry(0).Name.empty() && t.entry(0).Kind.empty());
        for (int k = 1; k <= t.count(); ++k) {
            const strct& e = t.entry(k);
            std::string item = std::string(categoryName(c)) + " " + e.Name;
            // The kind is left out when empty, so a label reads "label a 1" with single blanks.
            if (!e.Kind.empty())
                item += " " + e.Kind;
            items.push_back(item + " " + std::to_string(e.Line));
        }
    }
    return items;
}

std::vector<std::string> scan(std::string_view text)
{
    StructureTables tables;
    ParseStructure(text, tables);
    return itemsOf(tables);
}

using Items = std::vector<std::string>;

// The name becomes part of the GoogleTest name, so it has to be unique and made of letters, digits
// and underscores. The line is a C string and ends at its first NUL, which is why NUL bytes are
// tested separately.
struct LineCase {
    const char* name;
    const char* line;
    Items items;  // all on line 1
};

class OneLine : public testing::TestWithParam<LineCase> {};

TEST_P(OneLine, YieldsItsItems)
{
    EXPECT_EQ(scan(GetParam().line), GetParam().items) << '"' << GetParam().line << '"';
}

// An item's name is all the text left of the match, with outer blanks trimmed, and it may hold no
// blank inside. In "x: db 5" the colon gives the label "x" and the d of db the variable "x:"; the
// variable is listed first because itemsOf() goes by category, not by position. In "mov ax,
// es:[bx]" the text before the colon is "mov ax, es", which has blanks, so nothing is found.
INSTANTIATE_TEST_SUITE_P(
    Table, OneLine,
    testing::Values(
        LineCase{"label", "start:", {"label start 1"}},
        LineCase{"indented_label_before_instruction", "  loop1: inc cx", {"label loop1 1"}},
        LineCase{"colon_and_d_inside_quotes", "msg db 'Hello: world'", {"var msg db 1"}},
        LineCase{"label_and_variable_with_colon", "x: db 5", {"var x: db 1", "label x 1"}},
        LineCase{"push_dword_is_a_variable", "  push dword ptr [ebp+8]", {"var push dw 1"}},
        LineCase{"dword_upper_case", "value DWORD 0", {"var value dw 1"}},
        LineCase{"proc_near", "main proc near", {"proc main 1"}},
        LineCase{"endp_is_nothing", "main endp", {}},
        LineCase{"process_matches_proc", "hello_world PROCESS", {"proc hello_world 1"}},
        LineCase{"keyword_with_empty_name", "  db 5", {}},
        LineCase{"keyword_in_column_one", "proc", {}},
        LineCase{"name_with_blank_before_colon", "mov ax, es:[bx]", {}},
        LineCase{"semicolon_in_quotes_after_variable", "x db ';', 0", {"var x db 1"}},
        LineCase{"all_kinds", "a dB 1", {"var a db 1"}},
        LineCase{"kind_dd", "a dd 1", {"var a dd 1"}},
        LineCase{"kind_dq", "a DQ 1", {"var a dq 1"}},
        LineCase{"kind_dt", "a dt 1", {"var a dt 1"}},
        LineCase{"kind_dw_mixed", "a Dw 1", {"var a dw 1"}},
        LineCase{"d_without_kind_letter", "a dup 1", {}},
        LineCase{"d_at_line_end", "a d", {}},
        LineCase{"tab_separated", "\tbuf\tdb\t0", {"var buf db 1"}},
        LineCase{"macro", "print MACRO arg", {"macro print 1"}},
        LineCase{"macros_matches_macro", "print macros", {"macro print 1"}},
        LineCase{"struc", "point struc", {"struc point 1"}},
        LineCase{"struct_matches_struc", "point STRUCT", {"struc point 1"}},
        LineCase{"proc_cut_by_line_end", "main pro", {}},
        LineCase{"macro_cut_by_line_end", "m macr", {}},
        LineCase{"struc_cut_by_line_end", "s stru", {}},
        LineCase{"mixed_case_keyword", "f pRoC", {"proc f 1"}},
        LineCase{"comment_line", "; start: db 5", {}},
        LineCase{"comment_after_label", "a: ; b:", {"label a 1"}},
        LineCase{"comment_before_keyword", "a ;db", {}},
        LineCase{"two_colons_in_first_word", "a:b:", {"label a 1", "label a:b 1"}},
        LineCase{"colon_after_blanks", "name   : nop", {"label name 1"}},
        LineCase{"double_quote_has_no_meaning", "s db \"a: b\"", {"var s db 1"}},
        LineCase{"quote_in_first_word_hides_colon", "a'b:c", {}},
        LineCase{"closed_quote_in_first_word", "a'b'c: nop", {"label a'b'c 1"}},
        LineCase{"quoted_second_word_start", "a 'db'", {}},
        LineCase{"keyword_after_second_word", "mov al, db", {}},
        LineCase{"only_blanks", " \t \t", {}},
        LineCase{"empty", "", {}},
        LineCase{"trailing_blanks_after_name", "name \t", {}},
        LineCase{"blank_is_only_space_and_tab", "a\vb: nop", {"label a\vb 1"}},
        LineCase{"high_bytes_in_name", "\xcf\xf0\xe8\xe2\xe5\xf2 db 1", {"var \xcf\xf0\xe8\xe2\xe5\xf2 db 1"}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(ParseStructure, ItemsAreInLineOrderWithLineNumbersAndDuplicatesKept)
{
    const std::string text = "a db 1\n"
                             "a db 1\n"
                             "\n"
                             "start:\n"
                             "main proc\n"
                             "  jmp start\n"
                             "main endp\n";
    EXPECT_EQ(scan(text), (Items{"var a db 1", "var a db 2", "label start 4", "proc main 5"}));
}

TEST(ParseStructure, LinesEndWithCrLfLfOrLoneCr)
{
    EXPECT_EQ(scan("a:\r\nb:\rc:\nd:\n\re:\r\n"),
              (Items{"label a 1", "label b 2", "label c 3", "label d 4", "label e 6"}));
}

TEST(ParseStructure, NulBytesAreOrdinaryCharacters)
{
    using namespace std::string_literals;
    EXPECT_EQ(scan("x\0y db 1\n\0:\nz: ;\0"s), (Items{"var x\0y db 1"s, "label \0 2"s, "label z 3"}));
}

TEST(ParseStructure, EmptyDocumentGivesFiveEmptyTables)
{
    StructureTables tables;
    // Filled first on purpose: the second call gets the same tables and has to drop the label and
    // the variable of the first.
    ParseStructure("start:\nx db 1", tables);
    ParseStructure("", tables);
    for (Category c : kCategories)
        EXPECT_EQ(tables[c].count(), 0);
}

TEST(ParseStructure, ACategoryKeepsItsFirst3000Items)
{
    std::string text;
    for (int i = 1; i <= 100000; ++i)
        text += "l" + std::to_string(i) + ": dw 0\n";
    StructureTables tables;
    ParseStructure(text, tables);
    for (Category c : {Category::Labels, Category::Variables}) {
        const CategoryTable& t = tables[c];
        // Has to stop the test on failure, because entry() throws for a number past the count, as
        // checked below.
        ASSERT_EQ(t.count(), 3000);
        EXPECT_EQ(t.entry(3000).Line, 3000);
        EXPECT_EQ(t.entry(3000).Name, c == Category::Labels ? "l3000" : "l3000:");
    }
    EXPECT_THROW(tables[Category::Labels].entry(3001), std::out_of_range);
}

TEST(ParseStructure, HugeLinesAndUnbalancedQuotesAreScannedToTheirEnd)
{
    const std::string longWord(1'000'000, 'w');
    const std::string text = longWord + ": db 1\n" + "x db '" + std::string(1'000'000, '\'') + "\n" + "y: '\n" +
                             std::string(1'000'000, ' ') + "z\n" + "after:";
    EXPECT_EQ(scan(text), (Items{"var " + longWord + ": db 1", "var x db 2", "label " + longWord + " 1", "label y 3",
                                 "label after 5"}));
}

// The rules applied literally, position by position over the whole line, with the name
// taken and trimmed at each candidate: the scan's shortcuts must find the same items.
Items literalScan(const std::vector<std::string>& lines)
{
    StructureTables tables;
    tables.clear();
    // True if a blank stands right before p and the given letters follow it in either case; the
    // caller has already matched the letter at p itself. The p == 0 check also keeps line[p - 1]
    // in range. A keyword cut by the line end fails: in "main pro" p is 5 and the c would be at 8,
    // the length of the line.
    auto test = [](const std::string& line, std::size_t p, const char* letters) {
        if (p == 0 || (line[p - 1] != ' ' && line[p - 1] != '\t'))
            return false;
        for (std::size_t i = 0; letters[i]; ++i)
            if (p + 1 + i >= line.size() || std::tolower(static_cast<unsigned char>(line[p + 1 + i])) != letters[i])
                return false;
        return true;
    };
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const std::string& line = lines[li];
        const auto n = static_cast<std::int32_t>(li + 1);
        // Set anew for each line, so an unclosed quote does not reach the next one.
        bool inside = false;
        for (std::size_t p = 0; p < line.size(); ++p) {
            const char c = line[p];
            // Tested before the quotes, so a semicolon ends the scan even inside them. "x db ';',
            // 0" still gives its variable, since db was met earlier.
            if (c == ';')
                break;
            if (c == '\'') {
                inside = !inside;
                continue;
            }
            if (inside)
                continue;
            // Quotes passed on the way stay in the name: "a'b'c:" gives the label "a'b'c".
            const std::string name(TrimBlanks(std::string_view(line).substr(0, p)));
            // An empty name rules out a keyword that starts the line, as in "  db 5". A blank
            // inside means p lies beyond the second word, where nothing counts.
            if (name.empty() || name.find_first_of(" \t") != std::string::npos)
                continue;
            // The cast matters for bytes such as \xe9: where char is signed they are negative, and
            // std::tolower is undefined for those.
            const char lc = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // A colon needs no blank before it, so "a:b:" gives both "a" and "a:b". The keywords
            // below do need one, and a d also needs one of b, d, q, t or w after it: "a dup 1"
            // gives nothing.
            if (c == ':')
                tables[Category::Labels].add(name, "", n);
            else if (lc == 'd' && p + 1 < line.size() && p > 0 && (line[p - 1] == ' ' || line[p - 1] == '\t')
                     && std::string("bdqtw").find(static_cast<char>(std::tolower(static_cast<unsigned char>(line[p + 1]))))
                            != std::string::npos)
                tables[Category::Variables].add(
                    name, std::string("d") + static_cast<char>(std::tolower(static_cast<unsigned char>(line[p + 1]))), n);
            else if (lc == 'p' && test(line, p, "roc"))
                tables[Category::Procedures].add(name, "", n);
            else if (lc == 'm' && test(line, p, "acro"))
                tables[Category::Macroses].add(name, "", n);
            else if (lc == 's' && test(line, p, "truc"))
                tables[Category::Structures].add(name, "", n);
        }
    }
    return itemsOf(tables);
}

TEST(ParseStructure, FindsWhatTheLiteralRulesFindOnRandomLines)
{
    // Lines built from fragments that matter to the rules, so that quotes, colons, keywords,
    // cut keywords and blanks meet in every order.
    const std::string fragments[] = {" ",   "  ",   "\t",  ":",     ";",     "'",     "\"",   "d",    "db",
                                     "DW",  "dq",   "dT",   "dd",    "proc",  "PrOc",  "pro",   "macro", "MACR",
                                     "struc", "sTrUcT", "stru", "x",  "ab",    "0",     ",",     "[bx]",  "\x01",
                                     "\xe9"};
    // A fixed seed with plain remainders gives the same lines on every platform, since the
    // standard fixes the output of mt19937; the library's distributions would not promise that.
    std::mt19937 random(20240611);
    std::vector<std::string> lines;
    std::string text;
    for (int i = 0; i < 5000; ++i) {
        std::string line;
        // Zero to eight fragments, so empty lines occur too. No fragment holds a line break, which
        // keeps the line numbers of the two scans in step.
        const int length = static_cast<int>(random() % 9);
        for (int j = 0; j < length; ++j)
            line += fragments[random() % std::size(fragments)];
        lines.push_back(line);
        text += line + "\n";
    }
    const Items expected = literalScan(lines);
    EXPECT_EQ(scan(text), expected);
    // The lines must reach every rule, or the comparison proves little.
    for (const char* kind : {"var ", "label ", "proc ", "macro ", "struc "})
        EXPECT_GE(std::count_if(expected.begin(), expected.end(), [&](const std::string& item) { return item.starts_with(kind); }), 5)
            << kind;
}

} // namespace
} // namespace vt
