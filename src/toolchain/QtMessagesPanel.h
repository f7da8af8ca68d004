#pragma once
// The messages panel: the list lbLog over the build's messages, its context menu pmLog (clear,
// copy the selected lines, copy all), the jump from a message to the source line it names, and
// the messages that mark lines, all read from the messages' fields.

#include "toolchain/QtMessageList.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QFont;
class QListView;
class QMenu;
class QModelIndex;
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
        origins_.clear();
        if (cleared)
            cleared();
    }
    std::function<void()> cleared;
    // Copy Line to Buffer and the copy key: the selected lines, in the list's order and as
    // shown, to the clipboard as plain text, a line feed between two lines. Nothing selected
    // copies nothing.
    void mlogCopyClick();
    // Copy All: every line so.
    void mlogCopyAllClick();
    // Double click on a message: the caret goes to the line the clicked message names.
    void lbLogDblClick(const QModelIndex& clicked);

    // Marks every message whose place is a line of the built document (MessageMarks):
    // mark(line, warning, tooltip) makes the editor's mark and returns its number, or -1. The
    // marks before go (forgetMarks).
    using Marker = std::function<int(int line, bool warning, const std::string& tooltip)>;
    void markMessages(int lineCount, const Marker& mark);
    // The tools count the lines of the text the build wrote, rolled blocks expanded: origins
    // gives for each of its lines (from 1) the editor's line it came from (ExpandedLineOrigins),
    // and the marks and the double click go there. Empty: the lines are the editor's.
    void setLineOrigins(std::vector<int> origins) { origins_ = std::move(origins); }
    // The editor's line of a line the tools name; a line beyond the written text stays as named.
    int editorLine(int line) const;
    void forgetMarks() { marked_.clear(); }
    int markedCount() const { return int(marked_.size()); }
    // F4 and Shift+F4: selects the next (previous) marked message after (before) the current
    // one, from the first (last) after the end, and returns its mark; -1 when none is marked.
    // The message is selected alone, however many lines were selected.
    int stepToMarked(bool forward);

private:
    void copyRows(std::vector<std::pair<int, int>> spans);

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
    std::vector<int> origins_;
};

} // namespace vt
