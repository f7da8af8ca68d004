#include "app/QtEncodingCommands.h"

#include "app/QtEditorSettings.h"
#include "document/QtCodeEditor.h"

#include <QAction>
#include <QMainWindow>

namespace vt {

QtEncodingCommands::QtEncodingCommands(QMainWindow& window, QtCodeEditor& editor, QtEditorSettings& settings,
                                       Prompter& prompter, EncodingFonts& fonts, const MessageTexts& texts,
                                       std::function<void(int, const std::string&)> statusText)
    : window_(window), editor_(editor), settings_(settings), statusText_(std::move(statusText)),
      commands_(*this, prompter, fonts, texts)
{
    connect(&editor_, &QtCodeEditor::textFormChanged, this, &QtEncodingCommands::followTextForm);
    // A checkable item checks or unchecks itself when chosen; the marks follow the input
    // encoding only, also when the command does nothing.
    for (const char* name : {"mEnterWin", "mEnterDos"})
        if (auto* action = window_.findChild<QAction*>(name))
            connect(action, &QAction::triggered, this, [this] { settings_.showChecks(settings_.checkedEncoding()); });
    // Its mark follows the text's form, also when the text could not be shown as UTF-8.
    if (auto* viewUtf8 = window_.findChild<QAction*>("mViewUtf8"))
        connect(viewUtf8, &QAction::triggered, this, &QtEncodingCommands::followTextForm);
    followTextForm();
}

void QtEncodingCommands::setEncodingPanel(const std::string& text)
{
    // The text is remembered even while "UTF-8" covers it. If "ANSI" is set during UTF-8, the
    // panel goes on saying "UTF-8" and shows "ANSI" once the text form changes back.
    encodingPanel_ = text;
    statusText_(2, editor_.textForm() == TextForm::Utf8 ? "UTF-8" : text);
}

void QtEncodingCommands::followTextForm()
{
    setEncodingPanel(encodingPanel_);
    const bool utf8 = editor_.textForm() == TextForm::Utf8;
    if (auto* viewUtf8 = window_.findChild<QAction*>("mViewUtf8"))
        viewUtf8->setChecked(utf8);
    // A UTF-8 text has nothing to become UTF-8 from.
    if (auto* toUtf8 = window_.findChild<QAction*>("mTextToUtf8"))
        toUtf8->setEnabled(!utf8);
}

std::string QtEncodingCommands::documentText() const { return editor_.documentText(); }

TextForm QtEncodingCommands::textForm() const { return editor_.textForm(); }

void QtEncodingCommands::replaceText(const std::string& bytes, TextForm form)
{
    editor_.replaceDocument(bytes, form);
    // Marked after the replacement so the converted text counts as unsaved, and before
    // contentChanged so its listeners already see the modified state.
    editor_.setDocumentModified(true);
    // The text changed as after an edit: the structure and everything else that follows it.
    emit editor_.contentChanged();
}

void QtEncodingCommands::showTextForm(TextForm form) { editor_.setTextForm(form); }

void QtEncodingCommands::showFont(InputEncoding which, const FontSpec& font) { settings_.showFont(which, font); }

InputEncoding QtEncodingCommands::shownFont() const { return settings_.shownFont(); }

void QtEncodingCommands::selectEncoding(InputEncoding encoding, const FontSpec& font)
{
    settings_.selectEncoding(encoding, font);
}

void QtEncodingCommands::setTyping(InputEncoding encoding)
{
    // Changes only how typed characters are entered; unlike selectEncoding, it leaves the font and
    // the check marks alone.
    editor_.setTyping(encoding == InputEncoding::Ascii ? Typing::Oem : Typing::Ansi);
}

void QtEncodingCommands::showEncodingCommands(bool shown)
{
    // Entries are looked up by object name, and a name that is not found is passed over.
    for (const char* name : {"mEnterWin", "mEnterDos", "N_Encoding", "mEncodingItem"})
        if (auto* action = window_.findChild<QAction*>(name))
            action->setVisible(shown);
}

void QtEncodingCommands::setStatusText(int panel, const std::string& text)
{
    // Panel 2 takes the detour so that a command's text cannot replace "UTF-8" while the document
    // is in that form.
    if (panel == 2)
        setEncodingPanel(text);
    else
        statusText_(panel, text);
}

} // namespace vt
