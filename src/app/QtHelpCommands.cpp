/*
 * Runs the help, support and about commands. Help pages go through one viewer, either given from
 * outside or made on first use, and links go out through the shell.
 */
#include "app/QtHelpCommands.h"

#include "app/TfrmAbout.h"
#include "ui/QtHelpWindow.h"
#include "settings/SettingsKeys.h"

namespace vt {

// helpWindow_ stays null while an outside viewer serves, so that viewer is not deleted here.
QtHelpCommands::~QtHelpCommands() { delete helpWindow_; }

HelpViewer& QtHelpCommands::helpViewer()
{
    if (help_)
        return *help_;
    auto* window = new QtHelpWindow;  // no owner: it stays beside the program
    helpWindow_ = window;
    if (texts_)
        window->setCaptions(*texts_);
    // From now on the check at the top returns this window, so a second one is not made.
    help_ = window;
    return *help_;
}

void QtHelpCommands::showHelp(int context) { ShowHelp(programFolder_, context, helpViewer(), language_); }

void QtHelpCommands::setLanguage(std::string folder, const MessageTexts& texts)
{
    language_ = std::move(folder);
    // Only the address is kept: texts must stay alive, because a help window made later takes its
    // captions from it.
    texts_ = &texts;
    if (auto* window = qobject_cast<QtHelpWindow*>(helpWindow_))
        window->setCaptions(texts);
}

void QtHelpCommands::mSupportClick()
{
    const std::string mail = store_.ReadSetting(setting::SupportMail.section, setting::SupportMail.name);
    // An address that is not stored falls back to the built-in one.
    shell_.openUrl("mailto:" + (isStored(mail) ? mail : std::string(setting_default::SupportMail)));
}

void QtHelpCommands::mAboutClick(const DialogServices& services)
{
    const std::string mail = store_.ReadSetting(setting::SupportMail.section, setting::SupportMail.name);
    const std::string site = store_.ReadSetting(setting::WebSite.section, setting::WebSite.name);
    TfrmAbout about(versionText_, isStored(site) ? site : setting_default::WebSite,
                    isStored(mail) ? mail : setting_default::SupportMail,
                    [this](const std::string& url) { shell_.openUrl(url); }, services, &window_);
    about.exec();
}

void QtHelpCommands::closeHelpWindow()
{
    if (helpWindow_)
        helpWindow_->close();
}

} // namespace vt
