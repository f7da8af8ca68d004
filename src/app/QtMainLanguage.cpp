#include "app/QtMainLanguage.h"

#include "app/QtHelpCommands.h"
#include "document/EncodingCommands.h"
#include "localisation/LanguageTexts.h"
#include "localisation/QtLanguage.h"
#include "platform/qt/QtPlainText.h"
#include "platform/qt/QtText.h"
#include "settings/AppModel.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QMainWindow>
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

QtMainLanguage::QtMainLanguage(LanguageParts parts) : QObject(&parts.window), p_(std::move(parts)) {}

void QtMainLanguage::apply()
{
    language_ = LanguageFile::load(LanguageFilePath(LanguageFolder(p_.programFolder), p_.model.languageName));
    p_.encoding.applyLanguage(language_.encodingOn());
    ApplyMainCaptions(language_, p_.window);
    ApplyMessageTexts(language_, p_.model.texts);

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
    p_.help.setLanguage(IsPlainCode(helpCode) ? helpCode : std::string(), p_.model.texts);
    if (p_.applied)
        p_.applied();
}

void QtMainLanguage::buildMenu(QMenu& menu)
{
    menu_ = &menu;
    for (const LanguageEntry& entry : ListLanguages(LanguageFolder(p_.programFolder))) {
        // The name as the folder has it: every "&" shown, and the file's own bytes kept for
        // picking it, since a name that is no UTF-8 does not come back from the caption.
        QAction* item = menu.addAction(PlainMenuCaption(toQ(entry.name)));
        item->setData(QByteArray::fromStdString(entry.name));
        if (!entry.iconPath.empty())
            item->setIcon(QIcon(toQ(entry.iconPath)));
        item->setCheckable(true);
        item->setChecked(entry.name == p_.model.languageName);
        // The check mark is ours to set: a click on the checked item must leave it checked.
        connect(item, &QAction::triggered, this, [this, item] { pick(*item); });
    }
}

void QtMainLanguage::pick(QAction& item)
{
    const std::string name = item.data().toByteArray().toStdString();
    if (name == p_.model.languageName) {
        item.setChecked(true);
        return;
    }
    if (p_.switching)
        p_.switching();
    if (menu_)
        for (QAction* other : menu_->actions())
            other->setChecked(other == &item);
    p_.model.languageName = name;
    apply();
}

DialogServices QtMainLanguage::dialogServices()
{
    return DialogServices{[this](int context) { p_.help.showHelp(context); },
                          [this](QWidget& window) { ApplyDialogCaptions(language_, window); }, &p_.model.texts};
}

} // namespace vt
