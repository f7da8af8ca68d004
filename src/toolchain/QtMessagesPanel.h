#pragma once
// The messages panel: the list lbLog over the build's lines, its context menu pmLog (clear,
// copy a line) and the jump from a message to the source line it names.

#include "toolchain/QtMessageList.h"

#include <QObject>

#include <functional>
#include <optional>

class QFont;
class QListView;
class QMenu;
class QWidget;

namespace vt {

class QtMessagesPanel : public QObject {
    Q_OBJECT

public:
    // jumpTo puts the caret on the line a message names (counted from 1) or leaves it where it
    // is (no number), and gives the editor the focus.
    QtMessagesPanel(QWidget* owner, std::function<void(std::optional<int>)> jumpTo);

    QListView* view() const { return view_; }
    MessageLines& lines() { return lines_; }
    MessageList& list() { return list_; }
    void setFont(const QFont& font);

    // Clear Messages List.
    void mlogClearClick() { lines_.clear(); }
    // Copy Line to Buffer: the current line to the clipboard.
    void mlogCopyClick();
    // Double click on a message: the caret goes to the line the message names.
    void lbLogDblClick();

private:
    MessageLines lines_;
    QtMessageList list_{lines_};
    QListView* view_ = nullptr;
    QMenu* pmLog_ = nullptr;
    std::function<void(std::optional<int>)> jumpTo_;
};

} // namespace vt
