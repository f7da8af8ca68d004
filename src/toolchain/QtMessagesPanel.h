#pragma once
// The messages panel: the list lbLog over the build's messages, its context menu pmLog (clear,
// copy a line), the jump from a message to the source line it names, and the messages that
// mark lines, all read from the messages' fields.

#include "toolchain/QtMessageList.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <vector>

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

    // Clear Messages List: the marks of the messages go too (cleared is told).
    void mlogClearClick()
    {
        lines_.clear();
        forgetMarks();
        if (cleared)
            cleared();
    }
    std::function<void()> cleared;
    // Copy Line to Buffer: the current line to the clipboard.
    void mlogCopyClick();
    // Double click on a message: the caret goes to the line the message names.
    void lbLogDblClick();

    // Marks every message whose place is a line of the built document (MessageMarks):
    // mark(line, warning, tooltip) makes the editor's mark and returns its number, or -1. The
    // marks before go (forgetMarks).
    using Marker = std::function<int(int line, bool warning, const std::string& tooltip)>;
    void markMessages(int lineCount, const Marker& mark);
    void forgetMarks() { marked_.clear(); }
    int markedCount() const { return int(marked_.size()); }
    // F4 and Shift+F4: selects the next (previous) marked message after (before) the current
    // one, from the first (last) after the end, and returns its mark; -1 when none is marked.
    int stepToMarked(bool forward);

private:
    MessageLines lines_;
    QtMessageList list_{lines_};
    QListView* view_ = nullptr;
    QMenu* pmLog_ = nullptr;
    std::function<void(std::optional<int>)> jumpTo_;
    struct Marked {
        int row;
        int mark;
    };
    std::vector<Marked> marked_;
    int markedRow_ = -1;  // the row F4 went to last
};

} // namespace vt
