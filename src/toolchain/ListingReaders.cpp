/*
 * Chooses the reader for a listing from the shape of its first numbered line, or from a page
 * header found before it.
 */
#include "toolchain/ListingReaders.h"

#include "toolchain/ListingReadersCommon.h"

namespace vt {

using namespace listing_read;

ListingFormat DetectListingFormat(std::string_view listing)
{
    ListingFormat format = ListingFormat::None;
    int looked = 0;
    forEachLine(listing, [&](std::string_view line) {
        if (line.substr(0, 1) == "\f" || line.substr(0, 11) == "GAS LISTING") {
            format = ListingFormat::Gas;
            return false;
        }
        // The first numbered line decides: a 7 padded to four columns ends at 4, below six, so the
        // listing is taken as Gas.
        const auto number = leadingNumber(line);
        // Other lines are passed over, but the twentieth of them ends the search with None.
        if (!number || number->end >= line.size() || line[number->end] != ' ')
            return ++looked < 20;
        // nasm and yasm give the number six columns and no tab before the text.
        if (number->end < 6 || line.substr(number->end, 20).find('\t') != std::string_view::npos)
            format = ListingFormat::Gas;
        else if (line.size() > number->end + 33 && line.substr(number->end + 33, 6) == "%line ")
            format = ListingFormat::Yasm;
        else
            format = ListingFormat::Nasm;
        return false;
    });
    return format;
}

Listing ReadListing(std::string_view listing, std::string_view source)
{
    // Detection runs here too, so callers need not do it first; an unknown format gives an empty
    // listing.
    switch (DetectListingFormat(listing)) {
    case ListingFormat::Nasm: return ReadNasmListing(listing);
    case ListingFormat::Yasm: return ReadYasmListing(listing, source);
    case ListingFormat::Gas: return ReadGasListing(listing, source);
    case ListingFormat::None: break;
    }
    return {};
}

} // namespace vt
