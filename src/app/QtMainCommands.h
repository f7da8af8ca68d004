#pragma once
// The rows of the main window's command table: the menu bar, the editor's context menu pmCode
// and the main toolbar, in the order they are shown.

#include "app/QtCommandTable.h"

namespace vt {

class TfrmMain;

std::vector<CommandRow> MainCommands(TfrmMain& w);

} // namespace vt
