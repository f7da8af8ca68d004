#pragma once
// Choosing a tool's menu entry: the tool at that position, as the table holds it at that
// moment, is started and not waited for. A tool that cannot be started is reported.

#include "tools/ToolTable.h"

#include <functional>
#include <string>

namespace vt {

class Launcher;

// Texts of the reports; the first %s is the tool's title (its program when it has none).
struct ToolMessages {
    std::string cannotStart = "The tool \"%s\" could not be started: %s.";  // second %s: why
    std::string noProgram = "The tool \"%s\" names no program.";
    std::string unbalancedPath = "The tool \"%s\" was not started: a quote in its program is not closed.";
    std::string unbalancedParameters =
        "The tool \"%s\" was not started: a quote in its parameters is not closed.";
};

// Empty once the tool runs; otherwise the text to show in a message box. fileExists answers
// whether a path names an existing file (the filesystem when left empty).
std::string StartTool(const ToolTable& table, int position, Launcher& launcher, const ToolMessages& texts = {},
                      std::function<bool(const std::string&)> fileExists = {});

} // namespace vt
