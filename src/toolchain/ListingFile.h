#pragma once
// Reading the listing file a build's assembler wrote: a regular file only, of limited size,
// read in the format it has.

#include "toolchain/Listing.h"

#include <cstdint>
#include <string>

namespace vt {

// A listing longer than this is not read: a build of some hundred thousand lines writes less.
inline constexpr std::uint64_t kMaxListingBytes = 64ull << 20;
// The document's text, which GNU as's and yasm's listings need to place some lines, is read
// up to this size; the listing of a longer one is read without it.
inline constexpr std::uint64_t kMaxListedSourceBytes = 256ull << 20;

// The listing at path for the source the assembler read at sourcePath; empty when it is not
// there, not a regular file, too long, or in no known format.
Listing ReadListingFile(const std::string& path, const std::string& sourcePath);

} // namespace vt
