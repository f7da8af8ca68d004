#pragma once
// Sets the captions of the program's windows from a language file, by the names of their
// controls, so that a window cannot be forgotten: every dialog hands itself over when it is
// shown, the main window when a language is applied.

#include "localisation/LanguageFile.h"

class QMainWindow;
class QWidget;

namespace vt {

// The captions of a dialog (its section is its object name); a window without a section
// is left as it is.
void ApplyDialogCaptions(const LanguageFile& language, QWidget& window);

// The main window's menus (items on the first two levels under their own names, the
// toolbars' third-level item mTStandart), the editor's and the messages list's popup menus,
// the toolbar's hints and the panels' captions.
void ApplyMainCaptions(const LanguageFile& language, QMainWindow& window);

} // namespace vt
