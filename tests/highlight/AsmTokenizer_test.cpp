/*
 * Checks how a line of assembler text is cut into classified tokens. The helper tokens() runs
 * ForEachToken over a line, turns the tokens that are not spaces into short strings, and on the
 * way expects the tokens to touch one another and to end at the end of the line. The Line cases
 * compare these strings with a written list, so each case tests classes and coverage together. The
 * random-byte test drops the strings and relies on the expectations inside tokens() alone.
 */
#include "highlight/AsmTokenizer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vt {
namespace {

// The '?' after the switch is reached only by a value outside the seven enumerators, and no
// expected list contains it, so such a token fails its case. The letter for Space does not appear
// in results, because tokens() skips those tokens before building text.
char letterOf(TokenKind k)
{
    switch (k) {
    case TokenKind::Comment: return 'C';
    case TokenKind::Identifier: return 'I';
    case TokenKind::Number: return 'N';
    case TokenKind::ReservedWord: return 'R';
    case TokenKind::Space: return '_';
    case TokenKind::String: return 'S';
    case TokenKind::Symbol: return 'Y';
    }
    return '?';
}

// The tokens as "class letter + text", spaces left out: "R MOV", "I AX", "Y :".
std::vector<std::string> tokens(std::string_view line)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    // The callback changes locals of tokens() by reference, so it must have run for the whole line
    // by the time ForEachToken returns.
    ForEachToken(line, [&](const Token& t) {
        // For "AX,0" the tokens start at 0, 2 and 3, and "at" moves through 2 and 3 to 4. A start
        // above "at" means a skipped byte, a start below it means a byte reported twice.
        EXPECT_EQ(t.start, at) << "gap or overlap in \"" << line << '"';
        // An empty token would pass the start check, since it leaves "at" where it was, so length
        // needs its own check.
        EXPECT_GT(t.length, 0u);
        at = t.start + t.length;
        if (t.kind != TokenKind::Space)
            out.push_back(std::string(1, letterOf(t.kind)) + " " + std::string(line.substr(t.start, t.length)));
    });
    // A gap shows above only when another token follows it. This catches bytes left out at the
    // end, and a non-empty line that gives no token.
    EXPECT_EQ(at, line.size());
    return out;
}

using Tokens = std::vector<std::string>;

// The name becomes the last part of the test's name, so it may hold only letters, digits and
// underscores and must be unique within its suite.
struct LineCase {
    const char* name;
    std::string line;
    Tokens expected;
};

class Line : public testing::TestWithParam<LineCase> {};

TEST_P(Line, SplitsIntoTheSevenClasses)
{
    EXPECT_EQ(tokens(GetParam().line), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sample, Line,
    testing::Values(
        LineCase{"segment", "CODE SEGMENT BYTE PUBLIC", {"I CODE", "I SEGMENT", "I BYTE", "I PUBLIC"}},
        LineCase{"assume", "ASSUME CS:CODE", {"I ASSUME", "I CS", "Y :", "I CODE"}},
        LineCase{"push", "PUSH SS", {"R PUSH", "I SS"}},
        LineCase{"pop_comment", "POP DS ;It Is Comment", {"R POP", "I DS", "C ;It Is Comment"}},
        LineCase{"hex_word_is_identifier", "MOV AX, AABBh", {"R MOV", "I AX", "I ,", "I AABBh"}},
        LineCase{"memory_operand", "MOV BYTE PTR ES:[DI], 255",
                 {"R MOV", "I BYTE", "I PTR", "I ES", "Y :", "I [", "I DI", "I ],", "N 255"}},
        LineCase{"jmp_short", "JMP SHORT AsmEnd", {"R JMP", "I SHORT", "I AsmEnd"}},
        LineCase{"string", "welcomeMsg DB 'Hello World', 0", {"I welcomeMsg", "I DB", "S 'Hello World'", "I ,", "N 0"}},
        LineCase{"label", "AsmEnd:", {"I AsmEnd", "Y :"}},
        LineCase{"mov_zero", "MOV AX, 0", {"R MOV", "I AX", "I ,", "N 0"}},
        LineCase{"ends", "CODE ENDS", {"I CODE", "I ENDS"}},
        LineCase{"end", "END", {"I END"}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Each row pins one rule. In 'a\'b' the backslash means nothing, so the string ends at the second
// quote, b is a name and the last quote opens a string of one character; between back quotes the
// backslash would have covered that quote. A backslash before a line end does not pull the line
// end into the string, so the nop after it is a mnemonic again. The literal after \x7f is split
// because e and a would be read as further hex digits.
INSTANTIATE_TEST_SUITE_P(
    Rules, Line,
    testing::Values(
        LineCase{"empty", "", {}},
        LineCase{"hash_comment", "  # gas comment ; still", {"C # gas comment ; still"}},
        LineCase{"slash_comment", "mov eax, 1 // c++ style", {"R mov", "I eax", "I ,", "N 1", "C // c++ style"}},
        LineCase{"single_slash_is_symbol", "a/b", {"I a", "Y /", "I b"}},
        LineCase{"comment_marks_inside_strings", "db \"a;b#c//d\", ';'", {"I db", "S \"a;b#c//d\"", "I ,", "S ';'"}},
        LineCase{"unbalanced_string_runs_to_line_end", "db 'abc ; no comment", {"I db", "S 'abc ; no comment"}},
        LineCase{"other_quote_inside_string", "db \"it's\"", {"I db", "S \"it's\""}},
        LineCase{"back_quotes_take_escapes", "db `a\\`b`, 0", {"I db", "S `a\\`b`", "I ,", "N 0"}},
        LineCase{"single_quotes_take_no_escapes", "db 'a\\'b'", {"I db", "S 'a\\'", "I b", "S '"}},
        LineCase{"numbers", "dd 42, 0FFh, 0x1F, 1010b, 17q, 17o, 1.5, 0abcdh",
                 {"I dd", "N 42", "I ,", "N 0FFh", "I ,", "N 0x1F", "I ,", "N 1010b", "I ,", "N 17q", "I ,", "N 17o",
                  "I ,", "N 1.5", "I ,", "N 0abcdh"}},
        LineCase{"dollar_number_and_name", "mov eax, $0FF + $ + $name",
                 {"R mov", "I eax", "I ,", "N $0FF", "Y +", "I $", "Y +", "I $name"}},
        LineCase{"dollar_keeps_mnemonic_out", "jmp $mov", {"R jmp", "I $mov"}},
        LineCase{"symbols_and_pairs", "a<=b<>c>=d<e>f=g", {"I a", "Y <=", "I b", "Y <>", "I c", "Y >=", "I d", "Y <",
                                                          "I e", "Y >", "I f", "Y =", "I g"}},
        LineCase{"all_symbols", "&()*+-./:=<>^{}", {"Y &", "Y (", "Y )", "Y *", "Y +", "Y -", "Y .", "Y /", "Y :",
                                                    "Y =", "Y <>", "Y ^", "Y {", "Y }"}},
        LineCase{"mnemonic_any_case", "vFmAdd231Ps ymm0, ymm1, ymm2",
                 {"R vFmAdd231Ps", "I ymm0", "I ,", "I ymm1", "I ,", "I ymm2"}},
        LineCase{"word_after_dot_is_not_mnemonic", ".loop: loop .loop", {"Y .", "I loop", "Y :", "R loop", "Y .", "I loop"}},
        LineCase{"underscore_words", "_start: call _exit", {"I _start", "Y :", "R call", "I _exit"}},
        LineCase{"other_characters_group", "@@: ?x !%|~\\", {"I @@", "Y :", "I ?", "I x", "I !%|~\\"}},
        LineCase{"high_bytes_are_identifier", "mov al, \xe9\xea", {"R mov", "I al", "I ,", "I \xe9\xea"}},
        LineCase{"control_characters_are_space", "mov\x01\x7f" "eax", {"R mov", "I eax"}},
        LineCase{"line_end_ends_comment", "nop ; c\r\n", {"R nop", "C ; c"}},
        LineCase{"line_end_ends_string", "db 'ab\r\n", {"I db", "S 'ab"}},
        LineCase{"escape_stops_at_line_end", "db `a\\\r\nnop", {"I db", "S `a\\", "R nop"}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(AsmTokenizer, NulBytesAreSpace)
{
    using namespace std::string_literals;
    // The s suffix keeps all seven bytes. A plain literal converted to a string_view would end at
    // the NUL and test only "mov".
    EXPECT_EQ(tokens("mov\0eax"s), (Tokens{"R mov", "I eax"}));
}

TEST(AsmTokenizer, RandomBytesAreCoveredWithoutGaps)
{
    // A fixed seed gives the same 2000 lines on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 63, which lets empty lines take part.
        std::string line(random() % 64, '\0');
        for (char& c : line)
            c = static_cast<char>(random() & 0xFF);
        tokens(line);  // checks coverage itself
    }
}

TEST(AsmTokenizer, AMillionCharacterLineGivesFewTokens)
{
    // Long runs come out as single tokens, so a caller styling per token is not slowed down.
    const std::string word(1'000'000, 'a');
    EXPECT_EQ(tokens(word).size(), 1u);
    // The quote is not closed, so the string class takes everything up to the end as one token.
    EXPECT_EQ(tokens("'" + word).size(), 1u);
    // Zero because tokens() leaves spaces out; that the run is covered is checked inside it.
    EXPECT_EQ(tokens(std::string(1'000'000, ' ')).size(), 0u);
    EXPECT_EQ(tokens(std::string(1'000'000, '9')).size(), 1u);
    EXPECT_EQ(tokens(std::string(1'000'000, '\xff')).size(), 1u);
}

} // namespace
} // namespace vt
