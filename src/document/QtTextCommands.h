#pragma once
// The Edit menu's commands on the text: Find, Find Next, Find Previous, Replace, Go to Line,
// Collapse and Uncollapse, Roll and UnRoll. The Find and Replace dialogs are made once and kept
// for the run, so their texts, options and histories stay from one use to the next.

#include "document/RolledBlocks.h"
#include "document/SearchCommands.h"
#include "localisation/MessageTexts.h"
#include "platform/Prompter.h"
#include "ui/TfrmDialog.h"

#include <QString>

class QStatusBar;
class QWidget;

namespace vt {

class QtCodeEditor;
class TfrmFind;
class TfrmReplace;

class QtTextCommands final : private SearchDialogs, private RollQuestions {
public:
    // window owns the dialogs; blocks is the run's table of rolled blocks; status (may be
    // null) shows what a search tells beside its messages.
    QtTextCommands(QWidget& window, QtCodeEditor& editor, RolledBlocks& blocks, Prompter& prompter,
                   const MessageTexts& texts, DialogServices services, QStatusBar* status = nullptr);
    ~QtTextCommands() override;
    QtTextCommands(const QtTextCommands&) = delete;
    QtTextCommands& operator=(const QtTextCommands&) = delete;

    // Makes the Find and Replace dialogs unless they exist (start-up does it once).
    void createDialogs();

    void mFindClick() { search_.find(); }
    void mFindNextClick() { search_.findNext(); }
    void mFindPrevClick() { search_.findPrevious(); }
    void mReplaceClick() { search_.replace(); }
    void mGotoClick();
    void mCommentClick();
    void mUnCommentClick();
    void mRollClick();
    void mUnRollClick();

    const SearchCommands& search() const { return search_; }

private:
    // SearchDialogs.
    std::optional<FindRequest> runFind(const std::string& word) override;
    std::optional<ReplaceRequest> runReplace(const std::string& word) override;
    void showNotFound(const std::string& text) override;
    ReplaceAnswer askReplace(const std::string& text) override;
    bool acceptQuestionMarks(const std::string& text) override;
    void showStatus(SearchStatus status, std::size_t replaced) override;
    // RollQuestions.
    std::optional<std::string> askBlockName() override;
    void tell(const std::string& message) override;

    QWidget& window_;
    QtCodeEditor& editor_;
    RolledBlocks& blocks_;
    Prompter& prompter_;
    const MessageTexts& texts_;
    DialogServices services_;
    QStatusBar* status_;
    QString shownStatus_; // what the last search told there, so that only that is cleared
    SearchCommands search_;
    TfrmFind* find_ = nullptr;       // owned by the window
    TfrmReplace* replace_ = nullptr;
};

} // namespace vt
