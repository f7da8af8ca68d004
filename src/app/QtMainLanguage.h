#pragma once
// The language of the main window: applying a language file (the window's captions, the
// message texts, Qt's own texts, the help's folder), the Language menu, and the captions every
// dialog takes from the language in use when it is shown.

#include "localisation/LanguageFile.h"
#include "ui/TfrmDialog.h"

#include <QObject>

#include <functional>
#include <string>

class QAction;
class QMainWindow;
class QMenu;
class QTranslator;

namespace vt {

class EncodingCommands;
class QtHelpCommands;
struct AppModel;

// What the language part reaches; every reference outlives it.
struct LanguageParts {
    QMainWindow& window;
    AppModel& model;  // the language's name, and the message texts it fills
    std::string programFolder;
    EncodingCommands& encoding;
    QtHelpCommands& help;
    // After a language was applied: the texts the window's parts take from the message texts,
    // the status bar and the object tree in the new words.
    std::function<void()> applied;
    // Before another language is picked: the object tree is built again in its words.
    std::function<void()> switching;
};

class QtMainLanguage final : public QObject {
public:
    explicit QtMainLanguage(LanguageParts parts);

    // The language in use: its file serves every lookup until another language is picked.
    const LanguageFile& language() const { return language_; }
    // Reads the language file of the model's language and applies it.
    void apply();
    // One item per language file in menu, the one in use checked.
    void buildMenu(QMenu& menu);
    // A pick on the Language menu.
    void pick(QAction& item);
    // F1 and the captions for a dialog the window opens.
    DialogServices dialogServices();

private:
    LanguageParts p_;
    LanguageFile language_;
    QMenu* menu_ = nullptr;
    QTranslator* qtTranslator_ = nullptr;  // Qt's own texts (standard buttons, file dialogs)
};

} // namespace vt
