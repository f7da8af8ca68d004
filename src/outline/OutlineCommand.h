#pragma once
// veltrano-outline [--dialect classic|nasm|gas|fasm] FILE...: the structure scan of each file
// on standard output, one line per item: the file, the line, the category and the name,
// tab-separated, in line order (items of one line in the order the line gives them). Without
// --dialect each file's dialect is guessed (GuessDialect). A file that cannot be read (not
// there, not a regular file, larger than the limit) is named on standard error with the
// reason, the other files are still listed, and the status is 2; so is a wrong command line.

#include "outline/Dialect.h"
#include "outline/StructureTables.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// The category's name in the outline: the tree's English caption.
std::string_view CategoryName(Category category);

// The items of the tables in line order, each as FILE TAB LINE TAB CATEGORY TAB NAME and a
// line feed. A name holds no blank and no line break; a file name's tabs and line breaks
// are written as \t, \n and \r, and its backslashes as \\, so that every item is one line.
std::string OutlineLines(std::string_view file, const StructureTables& tables);

struct OutlineFiles {
    // Reads a whole file; returns 0 or the failure as ReadUserFile gives it.
    std::function<int(const std::string& path, std::string& bytes)> read;
    std::uint64_t limit = 256u << 20;
};

// The command itself, over its arguments (without the program's name); returns the status.
int RunOutline(const std::vector<std::string>& args, const OutlineFiles& files, std::ostream& out, std::ostream& err);

} // namespace vt
