// .hgl scheme files (ApplyHglText, what LoadSchemeFile applies after its checks).
// Checks: only the style's flag bits are taken; the scheme read, written and read again is
// the same scheme, and its text is the 28 lines of the written form.
#include "FuzzCheck.h"
#include "highlight/HglFile.h"

#include <algorithm>
#include <string>

using namespace vt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    HighlightScheme scheme;
    const bool complete = ApplyHglText(fuzz::text(data, size), scheme);
    for (const auto& element : scheme.elements)
        FUZZ_CHECK((element.style & ~kStyleMask) == 0);

    const std::string written = HglText(scheme);
    FUZZ_CHECK(std::count(written.begin(), written.end(), '\n') == 4 * kElementCount);
    FUZZ_CHECK(std::count(written.begin(), written.end(), '\r') == 4 * kElementCount);
    HighlightScheme reread;
    // A scheme unlike every written value, so that a key the reader missed shows.
    for (auto& element : reread.elements)
        element = {1, 2, 3};
    FUZZ_CHECK(ApplyHglText(written, reread));
    FUZZ_CHECK(reread == scheme);
    (void)complete;
    return 0;
}
