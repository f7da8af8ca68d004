#pragma once
// The help: HTML pages in the folder "help" of the program folder, one per help context.
// The contents page stands for the help file: without it there is no help.

#include <string>

namespace vt {

namespace help_context {
inline constexpr int Main = 7;
inline constexpr int Templates = 8;
inline constexpr int OptionsFirstPage = 9;  // the Options dialog's pages are 9 to 14 in order
inline constexpr int ToolsPage = OptionsFirstPage + 3;  // also "Tools Properties"
inline constexpr int NumberSystems = 15;
inline constexpr int CharTable = 16;
inline constexpr int WhatsNew = 19;
inline constexpr int CompilerProperties = 22;
inline constexpr int Search = 23;  // Find, Replace, Go to Line and the replace question
inline constexpr int FirstStart = 24;  // the first start's offer of a compiler scheme
} // namespace help_context

inline constexpr const char* kHelpFolder = "help/";
inline constexpr const char* kHelpContents = "index.html";

// The page of a context, relative to the help folder; the contents page for an unknown one.
std::string HelpPage(int context);

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Shows the page (a full path) in the help window.
    virtual void showPage(const std::string& path) = 0;
};

// Shows the page of the context when the help exists; otherwise nothing happens and nothing
// is said. Returns whether a page was shown. With a language folder (a plain name such as
// "ru") the page is taken from that subfolder of the help where it is there.
bool ShowHelp(const std::string& programFolder, int context, HelpViewer& viewer, const std::string& language = {});

} // namespace vt
