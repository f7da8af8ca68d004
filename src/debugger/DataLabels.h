#pragma once
// The program's data labels for the watches: the object tree's variables with what their
// declaring lines say of them, constants in their sizes worked out from the Constants table.

#include "debugger/DataDeclaration.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vt {

class StructureTables;

// lineText gives a line of the text (from 1); gas reads numbers and escapes as GNU as does.
// Fields of a structure are left out: they are no labels of the program's memory.
std::vector<std::pair<std::string, DataShape>> DataLabelsOf(const StructureTables& tables, bool gas,
                                                             const std::function<std::string(int line)>& lineText);

} // namespace vt
