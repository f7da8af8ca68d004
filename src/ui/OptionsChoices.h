#pragma once
// What the pages of the Options dialog hold when OK is pressed, for the order of steps that
// takes them into the program (options/OptionsApply). Each page fills its part.

#include "base/Colour.h"
#include "base/InputEncoding.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vt {

class SchemeList;

// The Environment page's two check boxes.
struct EnvironmentChoices {
    bool associate = false;     // cbAssociate: "Open .asm files with Veltrano"
    bool checkOnStart = true;   // cbCheckAssociate: "Check file association on start"
};

// The Compilation page.
struct CompilationChoices {
    bool deleteLogs = true;             // "Delete temp '.log' - file"
    bool filter = true;                 // "To Filter"
    std::vector<std::string> keywords;  // in the list's sorted order
    int hideWindow = 0;                 // 1 when "To Hide window of program after runing" is checked
};

// The Edit page; also what it shows when the dialog opens.
struct EditChoices {
    Colour selectionBackground = colours::clSilver;
    Colour selectionForeground = colours::clBlack;
    std::string selectionMode = "smNormal";  // "smNormal", "smColumn" or "smLine"
    int tabWidth = 3;                        // 1 to 50
    int edgeColumn = 80;                     // 0: no right edge
    Colour edgeColour = colours::clSilver;
    // The fonts of the two input encodings; on OK, none when its list has no selection
    // (the font then stays as it was).
    std::optional<FontSpec> ansiFont;
    std::optional<FontSpec> asciiFont;
    // "Keep the line ends a file has": off, every file is written with the line ends of new
    // files, which are LF or, with newFilesCrLf, CR LF.
    bool keepLineEnds = true;
    bool newFilesCrLf = false;
    // "Mark errors while typing" and the pause after the last edit before a check.
    bool checkWhileTyping = true;
    int checkPauseMs = 700;
    // The completion list in the editor.
    bool completion = true;
};

// The Hgl page: the dialog's scheme list (owned by the page, alive until the dialog goes)
// and the entry chosen in it.
struct HglChoices {
    const SchemeList* schemes = nullptr;
    std::optional<std::size_t> selected;
};

// What the pages hold when OK is pressed. The Path page edits the program's scheme table in
// place (a preset imported there becomes the current scheme); so does the Tools page with the
// tool table.
struct OptionsChoices {
    EnvironmentChoices environment;
    CompilationChoices compilation;
    std::optional<int> currentScheme;
    std::optional<EditChoices> edit;  // none without an Edit page
    HglChoices hgl;
};

} // namespace vt
