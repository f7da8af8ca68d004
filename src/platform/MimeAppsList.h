#pragma once
// Edits of a mimeapps.list, the file where a desktop keeps the user's default application for
// each file type ("[Default Applications]" with lines "text/x-asm=veltrano.desktop;").
//
// Every line the edit does not concern stays byte for byte: comments, blank lines, other
// groups and keys, the spacing around "=", the line ends (LF or CR LF). A group that appears
// twice counts as one, and of two lines for one type the later counts, as desktops read it.
// Types match without regard to letter case; application ids are compared exactly, blanks
// around them ignored.

#include <string>
#include <string_view>
#include <vector>

namespace vt {

// The applications that [Default Applications] names for mimeType, in their order.
std::vector<std::string> DefaultApplications(std::string_view text, std::string_view mimeType);

// text with desktopId as the first default for mimeType; the applications named there before
// stay after it, so that removing desktopId later gives them back.
std::string WithDefaultApplication(std::string_view text, std::string_view mimeType, std::string_view desktopId);

// text without desktopId for mimeType, in [Default Applications] and [Added Associations]; a
// line left naming nothing goes, and so does a group left empty by that.
std::string WithoutApplication(std::string_view text, std::string_view mimeType, std::string_view desktopId);

// Whether [Default Applications] or [Added Associations] names an application for mimeType.
bool NamesAnyApplication(std::string_view text, std::string_view mimeType);

} // namespace vt
