/*
 * Maps a help context number to a page and shows it from the best folder available. ShowHelp
 * settles the folder first, then the page, and falls back to the contents page at both steps.
 */
#include "ui/HelpTopics.h"

#include "platform/Paths.h"

namespace vt {

std::string HelpPage(int context)
{
    switch (context) {
    case 7: return "main-window.html";
    case 8: return "templates.html";
    case 9: return "options-path.html";
    case 10: return "options-compilation.html";
    case 11: return "options-highlight.html";
    case 12: return "options-tools.html";
    case 13: return "options-edit.html";
    case 14: return "options-environment.html";
    case 15: return "number-systems.html";
    case 16: return "char-table.html";
    case 19: return "whats-new.html";
    case 22: return "compiler-properties.html";
    case 23: return "search.html";
    case 24: return "getting-started.html";
    default: return kHelpContents;
    }
}

bool ShowHelp(const std::string& programFolder, int context, HelpViewer& viewer, const std::string& language)
{
    std::string folder = programFolder + kHelpFolder;
    // A language folder counts only if it has its own contents page; otherwise the unlocalised
    // folder stays in use.
    if (!language.empty() && IsRegularFile(folder + language + "/" + kHelpContents))
        folder += language + "/";
    if (!IsRegularFile(folder + kHelpContents))
        return false;
    // A topic missing from the language folder opens that folder's contents page, not the topic in
    // the unlocalised folder.
    std::string page = folder + HelpPage(context);
    if (!IsRegularFile(page))
        page = folder + kHelpContents;
    viewer.showPage(page);
    return true;
}

} // namespace vt
