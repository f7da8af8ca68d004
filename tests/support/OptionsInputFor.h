#pragma once
// What the Options dialog opens with in the tests: the given scheme table and page, and
// every other field empty or at its default; a test sets what it looks at.

#include "options/OptionsPage.h"

namespace vt::test {

inline OptionsInput OptionsInputFor(SlotTable& table, OptionsPage::Position page)
{
    return OptionsInput{.slotTable = table,
                        .keywords = {},
                        .filter = true,
                        .deleteLogs = true,
                        .hideWindow = 0,
                        .page = page,
                        .services = {},
                        .browsers = {},
                        .presetsFolder = {},
                        .environment = {},
                        .tools = nullptr,
                        .prompter = nullptr,
                        .edit = {},
                        .fontNames = {},
                        .encodingSwitch = false,
                        .schemesFolder = {},
                        .highlightScheme = {}};
}

} // namespace vt::test
