#pragma once
// Message boxes and file dialogs for the logic's questions. Message boxes and the Open and
// Save dialogs belong to the main window; the program and folder pickers to the dialog that
// is open when they are asked for (the main window when none is).

#include "platform/Prompter.h"

#include <QString>

class QWidget;

namespace vt {

// A text that goes into a message box, cut with "..." inside the first word that a line of
// the box cannot hold on the screen of `window`. A message box breaks its lines between
// words only, and only up to half the screen's width (500 pixels at most): a longer word runs
// off the box, and off a small screen.
QString FitMessageWords(const QString& text, const QWidget& window);

class QtPrompter : public Prompter {
public:
    // mainWindow owns the boxes that belong to the main window; it may be set later.
    explicit QtPrompter(QWidget* mainWindow = nullptr) : mainWindow_(mainWindow) {}
    void setMainWindow(QWidget* window) { mainWindow_ = window; }

    MsgAnswer message(const std::string& text, const std::string& caption, MsgIcon icon, MsgButtons buttons,
                      MsgOwner owner) override;
    std::optional<std::string> saveFileName(const std::string& title, const std::string& filter,
                                            const std::string& initialFolder,
                                            const std::string& initialName) override;
    std::optional<std::string> openFileName(const std::string& title, const std::string& filter,
                                            const std::string& initialFolder,
                                            const std::string& defaultExtension) override;
    std::optional<std::string> programFileName(const std::string& filter, const std::string& current) override;
    std::optional<std::string> folderName(const std::string& title, const std::string& current) override;

private:
    QWidget* mainWindow_;
};

} // namespace vt
