// The jump from a message to its line (MessageJumpAt over the lines of a log) and the words
// the list looks for. Each input line is one message.
// Checks: the rule reads only the row asked for and at most four rows above it; a line
// number comes only with a jump, from digits in the message; the file named is part of the
// message; NamesDocument holds for the name itself.
#include "FuzzCheck.h"
#include "toolchain/MessagesLog.h"

#include <string>
#include <vector>

using namespace vt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest = fuzz::text(data, size);
    std::vector<std::string> rows;
    while (!rest.empty() && rows.size() < 64)
        rows.emplace_back(fuzz::nextPart(rest, '\n'));

    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const auto lineAt = [&](int r) {
            FUZZ_CHECK(r >= 0 && r <= row && r >= row - 4);
            return rows[static_cast<std::size_t>(r)];
        };
        const JumpTarget target = MessageJumpAt(row, lineAt);
        if (target.line) {
            FUZZ_CHECK(target.act);
        }
        if (target.act && !target.file.empty()) {
            bool inSomeRow = false;
            for (int r = std::max(0, row - 4); r <= row; ++r)
                inSomeRow = inSomeRow || rows[static_cast<std::size_t>(r)].find(target.file) != std::string::npos;
            FUZZ_CHECK(inSomeRow);
        }
        const JumpTarget own = MessageJump(rows[static_cast<std::size_t>(row)]);
        // "file:line:" and "file [line]:" give no sign: their lines are never negative.
        if (own.line && rows[static_cast<std::size_t>(row)].find('(') == std::string::npos)
            FUZZ_CHECK(*own.line >= 0);
        if (own.fasmPlace)
            FUZZ_CHECK(own.line.has_value());
        IsWarning(rows[static_cast<std::size_t>(row)]);
        if (!rows[static_cast<std::size_t>(row)].empty()) {
            const std::string& name = rows[static_cast<std::size_t>(row)];
            FUZZ_CHECK(NamesDocument(name, name));
            FUZZ_CHECK(NamesDocument("/tmp/" + name, name));
        }
    }
    return 0;
}
