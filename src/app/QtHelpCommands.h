#pragma once
// The commands of the "?" menu: Help, What's New?, Support, About; and the help pages the
// dialogs open with F1. Without a help viewer from outside, the first request opens a help
// window of its own that stays beside the program until the main window closes.

#include "ui/HelpTopics.h"
#include "localisation/MessageTexts.h"
#include "platform/Shell.h"
#include "settings/SettingsStore.h"
#include "ui/TfrmDialog.h"

#include <string>

class QWidget;

namespace vt {

class QtHelpCommands {
public:
    QtHelpCommands(QWidget& window, const SettingsStore& store, Shell& shell, HelpViewer* help,
                   std::string programFolder, const char* versionText)
        : window_(window), store_(store), shell_(shell), help_(help), programFolder_(std::move(programFolder)),
          versionText_(versionText)
    {
    }
    ~QtHelpCommands();
    QtHelpCommands(const QtHelpCommands&) = delete;
    QtHelpCommands& operator=(const QtHelpCommands&) = delete;

    // Opens the help page of a help context when the help exists.
    void showHelp(int context);
    void mHelpClick() { showHelp(help_context::Main); }
    // The help pages' language folder ("" for the English pages) and the help window's texts.
    void setLanguage(std::string folder, const MessageTexts& texts);
    void mWhatsNewsClick() { showHelp(help_context::WhatsNew); }
    void mSupportClick();
    // services: what the window gives every dialog it opens.
    void mAboutClick(const DialogServices& services);
    // The program ends with its main window: the help window goes too.
    void closeHelpWindow();

private:
    HelpViewer& helpViewer();

    QWidget& window_;
    const SettingsStore& store_;
    Shell& shell_;
    HelpViewer* help_;
    std::string language_;
    const MessageTexts* texts_ = nullptr;
    std::string programFolder_;
    const char* versionText_;
    QWidget* helpWindow_ = nullptr;
};

} // namespace vt
