#pragma once
// The listing files of nasm, yasm and GNU as read into a Listing: each line that places
// something becomes an entry of the document's line it belongs to. No reader touches the
// file system; the caller passes the texts.
//
//   nasm (-l): "  line address bytes  text", the line numbers those of the file or macro the
//     line comes from; "<1>", "<2>" ... before the text mark the depth of a macro's expansion
//     or an included file, whose lines belong to the document's line that made them (the
//     lines of a %rep are the document's own, after its %endrep). Bytes that do not fit go on
//     in the next listing line after a "-"; "<rep 3h>" repeats them, "<res 50h>" reserves,
//     "<bin 14h>" includes a file the listing does not show; relocated bytes stand in
//     parentheses (relative) or brackets (absolute).
//   yasm (-l): the preprocessed source, numbered by listing line; "%line 21+1 file" says which
//     line of which file the next lines are (+0: a macro's expansion, all on its line); an
//     included file's lines belong to the document's line before the next line it returns
//     to. Where a %line counts a line that made no row, a row whose text is a nearby line of
//     the document's (the caller passes its text) puts the count right. "<rept>" and "<gap>"
//     give no size: the next address in the section does.
//   GNU as (-a with l, m and n, or with page headers and the symbol table): "line address
//     bytes \t text", four bytes a line, more on lines of their own, the rest of a long datum
//     left out (the next address in the section gives its size). A macro's expansion keeps
//     the line of its call, its texts marked ">". An included file's lines are numbered as in
//     that file and marked nothing: they are told from the document's own by the document's
//     text, which the caller passes (a line of the listing is the document's when its text is
//     the document's line of that number, or the start of it where as cut a long line).

#include "toolchain/Listing.h"

#include <string_view>

namespace vt {

// Which assembler wrote a listing, by the form of its first lines; None when it is none of
// the three.
ListingFormat DetectListingFormat(std::string_view listing);

// A listing in the format it has. source is the document's text as the assembler read it
// (GNU as's and yasm's need it to place some lines; without it they go by the numbers).
Listing ReadListing(std::string_view listing, std::string_view source);

Listing ReadNasmListing(std::string_view listing);
Listing ReadYasmListing(std::string_view listing, std::string_view source);
Listing ReadGasListing(std::string_view listing, std::string_view source);

} // namespace vt
