#include "document/QtTextCommands.h"

#include "document/LineComments.h"
#include "document/QtCodeEditor.h"
#include "document/QtReplacePrompt.h"
#include "document/TfrmFind.h"
#include "document/TfrmGoto.h"
#include "document/TfrmReplace.h"
#include "platform/AppCaption.h"
#include "platform/qt/QtPlainText.h"
#include "platform/qt/QtPrompter.h"
#include "platform/qt/QtText.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QStatusBar>

namespace vt {

namespace {

// A search text as a message shows it: a long one is cut with "...", so that the box fits
// the screen: at 120 bytes, then where a line of the box cannot hold a word.
std::string shown(const std::string& text, const QWidget& window)
{
    return fromQ(FitMessageWords(toQ(shortenForMessage(text, 120)), window));
}

// How long the status bar tells that a search wrapped or what Replace All replaced.
constexpr int kSearchStatusMs = 5000;

} // namespace

QtTextCommands::QtTextCommands(QWidget& window, QtCodeEditor& editor, RolledBlocks& blocks, Prompter& prompter,
                               const MessageTexts& texts, DialogServices services, QStatusBar* status)
    : window_(window), editor_(editor), blocks_(blocks), prompter_(prompter), texts_(texts),
      services_(std::move(services)), status_(status), search_(editor.searchTarget(), *this)
{
}

QtTextCommands::~QtTextCommands() = default;

void QtTextCommands::createDialogs()
{
    if (!find_)
        find_ = new TfrmFind(services_, &window_);
    if (!replace_)
        replace_ = new TfrmReplace(services_, &window_);
}

// ---- Find and Replace -------------------------------------------------------------

std::optional<FindRequest> QtTextCommands::runFind(const std::string& word)
{
    createDialogs();
    return find_->run(word);
}

std::optional<ReplaceRequest> QtTextCommands::runReplace(const std::string& word)
{
    createDialogs();
    return replace_->run(word);
}

void QtTextCommands::showNotFound(const std::string& text)
{
    prompter_.message(formatNotFound(texts_.stringNotFound, shown(text, window_)), kAppCaption, MsgIcon::None, MsgButtons::Ok);
}

ReplaceAnswer QtTextCommands::askReplace(const std::string& text)
{
    return askReplaceOccurrence(services_, &window_, toQ(formatNotFound(texts_.replaceOccurrence, shown(text, window_))),
                                editor_.selectionRect());
}

bool QtTextCommands::acceptQuestionMarks(const std::string& text)
{
    return editor_.confirmLossyInsert && editor_.confirmLossyInsert(editor_.unencodable(toQ(text)));
}

void QtTextCommands::showStatus(SearchStatus status, std::size_t replaced)
{
    if (!status_)
        return;
    std::string text;
    switch (status) {
    case SearchStatus::None: break;
    case SearchStatus::WrappedAtEnd: text = texts_.searchWrappedEnd; break;
    case SearchStatus::WrappedAtStart: text = texts_.searchWrappedStart; break;
    case SearchStatus::Replaced: text = WithFirst(texts_.replacedCount, std::to_string(replaced)); break;
    }
    if (text.empty()) {
        // Another command's line (the debugger's) is left alone.
        if (!shownStatus_.isEmpty() && status_->currentMessage() == shownStatus_)
            status_->clearMessage();
        shownStatus_.clear();
        return;
    }
    shownStatus_ = toQ(text);
    // Across the bar for a few seconds: a panel is too narrow for it in a small window.
    status_->showMessage(shownStatus_, kSearchStatusMs);
}

// ---- Go to Line ---------------------------------------------------------------------

void QtTextCommands::mGotoClick()
{
    // A new popup each time, centred on the window; the caret stays where it took it.
    TfrmGoto popup(editor_.gotoLineTarget(), services_, &window_);
    popup.exec();
}

// ---- Comments and rolled blocks ------------------------------------------------------

void QtTextCommands::mCommentClick() { commentLines(editor_.lineBuffer(), editor_.selectedLines()); }

void QtTextCommands::mUnCommentClick() { uncommentLines(editor_.lineBuffer(), editor_.selectedLines()); }

void QtTextCommands::mRollClick()
{
    const int line = editor_.caretLine();
    const int column = editor_.caretColumn();
    if (!rollLines(blocks_, editor_.lineBuffer(), editor_.selectedLines(), *this, texts_))
        return;
    // The caret goes back to its line number, on lines that have moved up.
    editor_.gotoLineTarget().moveCaret(line, column);
    // An Undo past the roll would bring the lines back while their block stays in the table.
    editor_.endUndoHistory();
}

void QtTextCommands::mUnRollClick()
{
    // An Undo past the unroll would bring back a marker whose block is gone.
    if (unrollLine(blocks_, editor_.lineBuffer(), editor_.caretLine() - 1))
        editor_.endUndoHistory();
}

std::optional<std::string> QtTextCommands::askBlockName()
{
    for (;;) {
        QInputDialog box(&window_);
        box.setObjectName("RollName");
        box.setWindowTitle(kAppCaption);
        box.setInputMode(QInputDialog::TextInput);
        SetPlainLabelText(box, toQ(texts_.rollBlockName));
        box.setTextValue({});
        if (auto* edit = box.findChild<QLineEdit*>())
            edit->setMaxLength(int(RolledBlocks::kMaxName));
        if (box.exec() != QDialog::Accepted)
            return std::nullopt;
        const QString name = box.textValue();
        if (auto bytes = encodeForDocument(fromQ(name), editor_.searchTarget().encoding()))
            return bytes;
        tell(WithFirst(texts_.codePageCannotHold, fromQ(editor_.unencodable(name))));
    }
}

void QtTextCommands::tell(const std::string& message)
{
    prompter_.message(message, kAppCaption, MsgIcon::None, MsgButtons::Ok);
}

} // namespace vt
