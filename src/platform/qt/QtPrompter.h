#pragma once
// Message boxes and file dialogs for the logic's questions.

#include "platform/Prompter.h"

class QWidget;

namespace vt {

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

private:
    QWidget* mainWindow_;
};

} // namespace vt
