#pragma once
// What the Options dialog opens with in the tests: the given scheme table, page and prompter,
// and every other field empty or at its default; a test sets what it looks at. And the dialog
// opened with it.

#include "ui/OptionsPage.h"
#include "options/TfrmOptions.h"
#include "toolchain/CompilerSchemes.h"
#include "tools/ToolTable.h"

#include <QtTest>

#include <memory>

namespace vt::test {

inline OptionsInput OptionsInputFor(SlotTable& table, OptionsPage::Position page, Prompter& prompter)
{
    return OptionsInput{.slotTable = table,
                        .keywords = {},
                        .filter = true,
                        .deleteLogs = true,
                        .hideWindow = 0,
                        .page = page,
                        .services = {},
                        .presetsFolder = {},
                        .environment = {},
                        .tools = nullptr,
                        .prompter = prompter,
                        .edit = {},
                        .fontNames = {},
                        .encodingSwitch = false,
                        .schemesFolder = {},
                        .highlightScheme = {}};
}

// The dialog shown and exposed, ready for clicks.
inline std::unique_ptr<TfrmOptions> OpenOptions(OptionsInput in)
{
    auto dialog = std::make_unique<TfrmOptions>(std::move(in));
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        qFatal("Settings not shown");
    return dialog;
}

} // namespace vt::test
