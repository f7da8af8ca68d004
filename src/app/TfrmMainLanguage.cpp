// The language of the main window: applying a language file, the Language menu, and the
// captions every dialog takes from the language in use when it is shown.

#include "app/QtEditorSettings.h"
#include "app/QtEncodingCommands.h"
#include "app/QtHelpCommands.h"
#include "app/QtStatusBar.h"
#include "app/TfrmMain.h"
#include "document/QtCodeEditor.h"
#include "localisation/LanguageTexts.h"
#include "localisation/QtLanguage.h"
#include "outline/QtOutline.h"
#include "platform/qt/QtPlainText.h"
#include "platform/qt/QtText.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QMenu>
#include <QTranslator>

namespace vt {

namespace {

// A language file names its help pages' folder and Qt's translation by a short code, which
// must stay a plain name inside the program's folders.
bool IsPlainCode(const std::string& code)
{
    if (code.empty() || code.size() > 16)
        return false;
    for (char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

} // namespace

void TfrmMain::applyLanguageFile()
{
    language_ = LanguageFile::load(LanguageFilePath(LanguageFolder(programFolder_), model_.languageName));
    encoding_->commands().applyLanguage(language_.encodingOn());
    ApplyMainCaptions(language_, *this);
    ApplyMessageTexts(language_, model_.texts);
    applyMessageCaptions();

    // Qt's own texts (the standard buttons of message boxes, the file and colour dialogs)
    // in the language's tongue when its translation is installed.
    const std::string qtCode = language_.lookup("Language", "Qt", "");
    if (qtTranslator_) {
        QApplication::removeTranslator(qtTranslator_);
        delete qtTranslator_;
        qtTranslator_ = nullptr;
    }
    if (IsPlainCode(qtCode)) {
        auto* translator = new QTranslator(this);
        if (translator->load(QStringLiteral("qtbase_") + toQ(qtCode), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QApplication::installTranslator(translator);
            qtTranslator_ = translator;
        } else {
            delete translator;
        }
    }
    const std::string helpCode = language_.lookup("Language", "Help", "");
    help_->setLanguage(IsPlainCode(helpCode) ? helpCode : std::string(), model_.texts);

    refreshStatus();
    outline_->update();
}

void TfrmMain::applyMessageCaptions()
{
    for (int digit = 0; digit <= 9; ++digit) {
        const QString caption = toQ(WithFirst(model_.texts.bookmark, std::to_string(digit)));
        if (auto* go = findChild<QAction*>(QString("mpGoto%1").arg(digit)))
            go->setText(caption);
        if (auto* toggle = findChild<QAction*>(QString("mpToggle%1").arg(digit)))
            toggle->setText(caption);
    }
    status_->setActivityFormat(model_.texts.activitySeconds);
    reCode_->setTopLineFormat(model_.texts.topLine);
}

void TfrmMain::buildLanguageMenu()
{
    QMenu* menu = &commands_.menu("mLng");
    for (const LanguageEntry& entry : ListLanguages(LanguageFolder(programFolder_))) {
        // The name as the folder has it: every "&" shown, and the file's own bytes kept for
        // picking it, since a name that is no UTF-8 does not come back from the caption.
        QAction* item = menu->addAction(PlainMenuCaption(toQ(entry.name)));
        item->setData(QByteArray::fromStdString(entry.name));
        if (!entry.iconPath.empty())
            item->setIcon(QIcon(toQ(entry.iconPath)));
        item->setCheckable(true);
        item->setChecked(entry.name == model_.languageName);
        // The check mark is ours to set: a click on the checked item must leave it checked.
        connect(item, &QAction::triggered, this, [this, item] { languageItemClick(item); });
    }
}

void TfrmMain::languageItemClick(QAction* item)
{
    const std::string name = item->data().toByteArray().toStdString();
    if (name == model_.languageName) {
        item->setChecked(true);
        return;
    }
    structure_.requestRebuild();
    for (QAction* other : commands_.menu("mLng").actions())
        other->setChecked(other == item);
    model_.languageName = name;
    applyLanguageFile();
}

DialogServices TfrmMain::dialogServices()
{
    return DialogServices{[this](int context) { showHelp(context); },
                          [this](QWidget& window) { ApplyDialogCaptions(language_, window); }, &model_.texts};
}

} // namespace vt
