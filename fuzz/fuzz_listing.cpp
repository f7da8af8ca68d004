// The assemblers' listings read into entries of the document's lines (ReadListing and each
// format's reader). The input is the listing, then a NUL byte and the document's text when
// there is one. Checks: every entry belongs to a line from 1 on, keeps at most the byte cap,
// one relocation mark per byte kept and no bytes for reserved space, no more bytes than its
// size, and a text exactly when it is a line of an expansion that places nothing; the lines
// that place something each have their text, tooltip and count, the text beginning with
// the line's first address; reading is the same every time.
#include "FuzzCheck.h"
#include "localisation/MessageTexts.h"
#include "toolchain/ListingReaders.h"

#include <string>

using namespace vt;

namespace {

void check(const Listing& listing)
{
    const MessageTexts texts;
    int previous = 0;
    for (const ListingEntry& e : listing.entries()) {
        FUZZ_CHECK(e.line >= 1 && e.line >= previous);
        previous = e.line;
        FUZZ_CHECK(e.depth >= 0);
        FUZZ_CHECK(e.bytes.size() <= kMaxEntryBytes);
        FUZZ_CHECK(e.relocations.empty() || e.relocations.size() == e.bytes.size());
        if (e.reserved)
            FUZZ_CHECK(e.bytes.empty());
        if (e.address)
            FUZZ_CHECK(e.bytes.size() <= e.size && (e.size > 0 || e.reserved));
        else
            FUZZ_CHECK(e.depth > 0 && !e.text.empty() && e.size == 0 && e.bytes.empty());
        if (e.depth == 0)
            FUZZ_CHECK(e.text.empty());
    }
    for (const int line : listing.lines()) {
        std::uint64_t bytes = 0;
        const ListingEntry* first = nullptr;
        for (const ListingEntry& e : listing.entries())
            if (e.line == line) {
                if (!e.reserved)
                    bytes += e.size;
                if (!first && e.address)
                    first = &e;
            }
        FUZZ_CHECK(first != nullptr);
        FUZZ_CHECK(listing.bytes(line) == bytes);
        const std::string text = listing.text(line);
        FUZZ_CHECK(text.rfind(ListingAddress(*first->address) + "  ", 0) == 0);
        FUZZ_CHECK(!listing.tooltip(line, texts).empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input = fuzz::text(data, size);
    const std::size_t nul = input.find('\0');
    const std::string_view listing = input.substr(0, nul);
    const std::string_view source = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);

    const Listing read = ReadListing(listing, source);
    check(read);
    FUZZ_CHECK(read.entries() == ReadListing(listing, source).entries());
    FUZZ_CHECK(read.empty() || read.format() == DetectListingFormat(listing));
    check(ReadNasmListing(listing));
    check(ReadYasmListing(listing, source));
    check(ReadGasListing(listing, source));
    return 0;
}
