#pragma once
// Choosing a tool's menu entry: the tool at that position, as the table holds it at that
// moment, is started and not waited for. A tool that cannot be started is reported.

#include "localisation/MessageTexts.h"
#include "tools/ToolTable.h"

#include <functional>
#include <string>

namespace vt {

class Launcher;

// Empty once the tool runs; otherwise the text to show in a message box (texts.tool*).
// fileExists answers whether a path names an existing file (the filesystem when left empty).
// The tool starts in folder (empty: this program's current one); relative names are read
// from there.
std::string StartTool(const ToolTable& table, int position, Launcher& launcher, const MessageTexts& texts = {},
                      std::function<bool(const std::string&)> fileExists = {}, const std::string& folder = {});

} // namespace vt
