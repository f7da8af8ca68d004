#pragma once
// The texts of the freedesktop files that tie a file type to the program: the desktop entry
// (the program and how to start it) and a shared-MIME-info package (the file type itself).

#include <string>

namespace vt {

// One argument of an Exec line, written so that a desktop reads it back as exactly path: in
// double quotes with ", `, $ and \ escaped for the quoting, % doubled for the field codes,
// and the escapes of a string value on top (so a backslash of the quoting is written twice,
// and a backslash of the path four times).
std::string ExecArgument(const std::string& path);

// The Exec value that starts executable with one file ("%f").
std::string ExecLine(const std::string& executable);

// A desktop entry that opens files of mimeType with executable ("%f": one file at a time).
// NoDisplay keeps it out of the menus: it exists for the file type, and an installed copy
// of the program has a menu entry of its own.
std::string AssociationDesktopEntry(const std::string& executable, const std::string& mimeType);

// A shared-MIME-info package that defines mimeType for files named "*." + extension.
std::string MimeTypePackage(const std::string& mimeType, const std::string& extension);

} // namespace vt
