#pragma once
// The .hgl scheme file: an INI file with one section per element.
//
// Written as exactly 28 lines ended by CR LF: for each element in position order, the line
// "[<section>]" and then "Background=", "Foreground=" and "Style=" with decimal numbers
// (colours as signed 32-bit values). Read tolerantly: names in any letter case, blanks
// around names and values ignored, other sections and keys ignored; a missing section or key
// or a value that is no integer (decimal, or hexadecimal after "0x" or "$") leaves its value
// as it was; of Style only the four flag bits count.

#include "highlight/HighlightScheme.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace vt {

// A scheme file that could not be written: the text is "Unable to write to <path>".
class SchemeWriteError : public std::runtime_error {
public:
    explicit SchemeWriteError(const std::string& path);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The file's text for a scheme.
std::string HglText(const HighlightScheme& scheme);

// Applies a file's text to scheme. True when every element's section was there with keys.
bool ApplyHglText(std::string_view text, HighlightScheme& scheme);

// Files larger than this are no scheme files (a written one has under 600 bytes); reading
// one leaves the scheme as it was.
inline constexpr std::size_t kMaxHglFileSize = 1 << 20;

// Applies the file at path to scheme. A file that is missing, unreadable, not a regular
// file or larger than kMaxHglFileSize leaves the scheme unchanged and gives false; so do
// FIFOs and devices, which are never opened for reading in a way that could wait.
bool LoadSchemeFile(HighlightScheme& scheme, const std::string& path);

// Whether a scheme may be written to path (or its file deleted): nothing is there yet, or a
// scheme file that LoadSchemeFile reads, links followed. A file that the program refused to
// read (too large, unreadable, a pipe or a device, also behind a link) is never replaced.
bool SchemeFileReplaceable(const std::string& path);

// Writes the scheme to path, replacing its content; the old file stays whole when writing
// fails. Throws SchemeWriteError, also when the file is not SchemeFileReplaceable.
void SaveSchemeFile(const HighlightScheme& scheme, const std::string& path);

// A scheme's name from its file name: the part from the last "." on is dropped, then spaces
// and tabs around it (my colours.hgl is "my colours", a.b.hgl is "a.b").
std::string SchemeNameFromFile(std::string_view fileName);

} // namespace vt
