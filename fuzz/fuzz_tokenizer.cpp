// The highlighter's tokenizer (AsmTokenizer), over any line.
// Checks: the tokens cover the line without gaps, each at least one byte, of one of the seven
// classes; a comment runs to the end of the line or its line break.
#include "FuzzCheck.h"
#include "highlight/AsmTokenizer.h"

using namespace vt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line = fuzz::text(data, size);
    std::size_t end = 0;
    std::size_t tokens = 0;
    ForEachToken(line, [&](const Token& token) {
        FUZZ_CHECK(token.start == end);
        FUZZ_CHECK(token.length >= 1 && token.start + token.length <= line.size());
        FUZZ_CHECK(static_cast<int>(token.kind) < kElementCount);
        if (token.kind == TokenKind::Comment) {
            const std::size_t after = token.start + token.length;
            FUZZ_CHECK(after == line.size() || line[after] == '\r' || line[after] == '\n');
        }
        end = token.start + token.length;
        ++tokens;
    });
    FUZZ_CHECK(end == line.size());
    FUZZ_CHECK(tokens <= line.size());
    return 0;
}
