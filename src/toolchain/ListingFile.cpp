/*
 * Loads a listing and, where its format calls for it, the source, then hands both texts to the
 * parser.
 */
#include "toolchain/ListingFile.h"

#include "platform/FileBytes.h"
#include "toolchain/ListingReaders.h"

namespace vt {

Listing ReadListingFile(const std::string& path, const std::string& sourcePath)
{
    std::string text;
    if (path.empty() || ReadUserFile(path, text, kMaxListingBytes) != 0)
        return {};
    std::string source;
    const ListingFormat format = DetectListingFormat(text);
    // Clearing leaves no text from a failed read, so the readers go by numbers.
    if ((format == ListingFormat::Gas || format == ListingFormat::Yasm)
        && ReadUserFile(sourcePath, source, kMaxListedSourceBytes) != 0)
        source.clear();
    return ReadListing(text, source);
}

} // namespace vt
