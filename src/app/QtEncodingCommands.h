#pragma once
// The encoding commands of the Edit menu in the main window: the editor, its fonts, the menu
// entries and status panels 2 and 3 they act on. Panel 2 says "UTF-8" while the text is held
// as UTF-8, and otherwise what the encoding commands and the settings put there; "View as UTF-8"
// is checked exactly then.

#include "document/EncodingCommands.h"
#include "settings/SettingsPorts.h"

#include <QObject>

#include <functional>

class QAction;
class QMainWindow;

namespace vt {

class QtCodeEditor;
class QtEditorSettings;

class QtEncodingCommands : public QObject, public EncodingHost, public StatusSettingsPort {
public:
    // window holds the Edit menu's entries (by object name); statusText sets a status panel.
    QtEncodingCommands(QMainWindow& window, QtCodeEditor& editor, QtEditorSettings& settings, Prompter& prompter,
                       EncodingFonts& fonts, const MessageTexts& texts,
                       std::function<void(int, const std::string&)> statusText);

    EncodingCommands& commands() { return commands_; }
    // Status panel 2 as the settings and commands set it.
    void setEncodingPanel(const std::string& text);

    // EncodingHost.
    std::string documentText() const override;
    TextForm textForm() const override;
    void replaceText(const std::string& bytes, TextForm form) override;
    void showTextForm(TextForm form) override;
    void showFont(InputEncoding which, const FontSpec& font) override;
    InputEncoding shownFont() const override;
    void selectEncoding(InputEncoding encoding, const FontSpec& font) override;
    void setTyping(InputEncoding encoding) override;
    void showEncodingCommands(bool shown) override;
    // EncodingHost and StatusSettingsPort: panel 2 through setEncodingPanel.
    void setStatusText(int panel, const std::string& text) override;

private:
    // Panel 2, "View as UTF-8" and "Encode To.." > "UTF-8" follow the form of the text.
    void followTextForm();

    QMainWindow& window_;
    QtCodeEditor& editor_;
    QtEditorSettings& settings_;
    std::function<void(int, const std::string&)> statusText_;
    EncodingCommands commands_;
    std::string encodingPanel_;
};

} // namespace vt
