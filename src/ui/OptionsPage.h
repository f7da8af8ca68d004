#pragma once
// One page of the Options dialog, built by the subsystem it belongs to. The dialog
// (options/TfrmOptions) loads every page when it opens, asks each for its choices on OK and
// lets each undo its in-place edits on Cancel; options/OptionsApply then takes the choices
// into the program.

#include "ui/OptionsChoices.h"
#include "ui/TfrmDialog.h"  // DialogServices

#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace vt {

struct OptionsInput;
class Prompter;

// The tables the Path and Tools pages edit in place, declared here because the page base lies
// below toolchain/ and tools/, which define them (CompilerSchemes.h, ToolTable.h). Each page
// includes both headers, so a bound changed there and not here stops the build.
struct TSlots;
struct TTools;
template <class Record, int Capacity> class BoundedTable;
using SlotTable = BoundedTable<TSlots, 101>;
using ToolTable = BoundedTable<TTools, 256>;

class OptionsPage {
public:
    // The pages in order; a page's help context is help_context::OptionsFirstPage + its position.
    enum Position { Path = 0, Compilation = 1, Hgl = 2, Tools = 3, Edit = 4, Environment = 5 };

    virtual ~OptionsPage() = default;

    virtual QWidget& widget() = 0;
    // The caption of its tab.
    virtual QString caption() const = 0;
    // The controls from the program's state, once, when the dialog is built.
    virtual void load(const OptionsInput& input) = 0;
    // OK: what the controls hold, into the choices.
    virtual void apply(OptionsChoices& choices) const = 0;
    // Cancel: undoes what the page changed in the program in place.
    virtual void cancel() {}
};

// The program's state that the pages show when the dialog opens.
struct OptionsInput {
    // Edited in place by the Path page. (Not "slots": moc and Qt take that word as a keyword.)
    SlotTable& slotTable;
    std::vector<std::string> keywords;  // the program's keyword list
    bool filter = true;                 // the messages filter flag
    bool deleteLogs = true;             // "Delete temp '.log' - file"
    int hideWindow = 0;                 // "To Hide window of program after runing": 1 checks it
    OptionsPage::Position page = OptionsPage::Path;
    DialogServices services;            // F1 and the captions, for the dialog and those it opens
    std::string presetsFolder;          // the Path page's presets, "/"-terminated
    EnvironmentChoices environment;     // the association and ShowAssociateDialog as they are
    // Edited in place by the Tools page; without it the page stays blank.
    ToolTable* tools = nullptr;
    // The pages' questions, and the pickers of their properties dialogs.
    Prompter& prompter;
    // The Edit page: the editor's values, the installed font families, and whether the
    // language switches input encodings (without it the ASCII font row is hidden).
    EditChoices edit;
    std::vector<std::string> fontNames;
    bool encodingSwitch = false;
    // The Hgl page: the Schemes folder (with its trailing "/") and the current scheme's file
    // name ("Default.hgl"). An empty folder leaves the page without schemes.
    std::string schemesFolder;
    std::string highlightScheme;
};

} // namespace vt
