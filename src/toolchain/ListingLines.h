#pragma once
// The listing of a build on the editor's lines: the build wrote the text with its rolled
// blocks expanded, and the listing numbers the lines of that text.

#include "toolchain/Listing.h"

#include <string_view>
#include <vector>

namespace vt {

// origins: the editor's line of each written line (ExpandedLineOrigins). The entries of a
// rolled block's lines belong to its marker's line as the lines of its expansion, each with
// its text from written (the text the build wrote), as a macro's lines are; entries beyond
// the written lines go.
Listing ListingOnEditorLines(const Listing& listing, const std::vector<int>& origins, std::string_view written);

} // namespace vt
