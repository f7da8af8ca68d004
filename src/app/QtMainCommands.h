#pragma once
// The rows of the main window's command table: the menu bar, the editor's context menu pmCode
// and the main toolbar, in the order they are shown.

#include "app/QtCommandTable.h"

namespace vt {

class QtMainSession;

std::vector<CommandRow> MainCommands(QtMainSession& w);

} // namespace vt
