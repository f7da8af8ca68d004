#pragma once
// The Tools menu's utilities: the code table, which types into the editor, the number
// systems and the scan codes, each opened as a dialog of the main window.

#include "ui/TfrmDialog.h"

#include <functional>

class QWidget;

namespace vt {

class Prompter;
class QtCodeEditor;
class SettingsStore;

class QtUtilityCommands {
public:
    QtUtilityCommands(QWidget& window, QtCodeEditor& editor, SettingsStore& store, Prompter& prompter,
                      std::function<DialogServices()> services)
        : window_(window), editor_(editor), store_(store), prompter_(prompter), services_(std::move(services))
    {
    }

    void codeTable();
    void numberSystems();
    void scanCodes();

private:
    QWidget& window_;
    QtCodeEditor& editor_;
    SettingsStore& store_;
    Prompter& prompter_;
    std::function<DialogServices()> services_;
};

} // namespace vt
