#pragma once
// The Options dialog "Settings": six pages, "&OK" and "Cancel". The Path page edits the
// compiler schemes in place (Cancel puts the snapshot back); everything else reaches the
// program only through result() after OK.

#include "toolchain/CompilerSchemes.h"
#include "toolchain/TfrmSlots.h"  // SchemeBrowsers

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTabWidget;

namespace vt {

// Pages in order; a page's help context is help_context::OptionsFirstPage + its position.
enum class OptionsPage { Path = 0, Compilation = 1, Hgl = 2, Tools = 3, Edit = 4, Environment = 5 };

struct OptionsInput {
    // Edited in place by the Path page. (Not "slots": moc and Qt take that word as a keyword.)
    SlotTable& slotTable;
    std::vector<std::string> keywords; // the program's keyword list
    bool filter = true;                // the messages filter flag
    bool deleteLogs = true;            // "Delete temp '.log' - file"
    int hideWindow = 0;                // "To Hide window of program after runing": 1 checks it
    OptionsPage page = OptionsPage::Path;
    std::function<void(int context)> showHelp;  // F1, with the page's help context
    SchemeBrowsers browsers;
};

// What OK takes into the program.
struct OptionsResult {
    std::vector<std::string> keywords;  // in the list's sorted order
    bool filter = true;
    bool deleteLogs = true;
    int hideWindow = 0;
};

class TfrmOptions : public QDialog {
    Q_OBJECT

public:
    explicit TfrmOptions(OptionsInput input, QWidget* parent = nullptr);
    ~TfrmOptions() override;

    // Valid after the dialog was accepted.
    const OptionsResult& result() const { return result_; }
    QTabWidget* pages() const { return pages_; }

    void btnOKClick();
    void btnCancelClick();

protected:
    // Enter anywhere acts as OK, Esc as Cancel, F1 opens the page's help.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window's close box acts as Cancel.
    void reject() override;

private:
    void buildCompilationPage(QWidget* page);
    void fillKeywords();
    void eKeywordChange();
    void btnAddKeyWordClick();
    void btnDelKeyWordClick();
    void btnSetDefaultClick();
    void lbKeyWordsClick();
    // Makes the dialog watch the keys of a widget and of everything later placed in it.
    void watchKeys(QObject* object);

    struct Controls;
    std::unique_ptr<Controls> c_;
    OptionsInput input_;
    SlotTable snapshot_;
    OptionsResult result_;
    QTabWidget* pages_ = nullptr;
};

} // namespace vt
