#pragma once
// The build's marks in the editor: each message of the list that names a line of the built
// document puts an error or warning symbol in the mark margin and a squiggle under the line's
// text, with the messages as a tooltip over both; F4 and Shift+F4 step through them. The marks
// follow their lines through edits, never touch the text, the modified flag or the undo steps,
// and go with the text they were made for (New, Open).

#include "document/QtCodeEditor.h"

#include <QObject>
#include <QString>

#include <vector>

namespace vt {

class QtMessagesPanel;
class RolledBlocks;

class QtBuildMarks : public QObject {
public:
    // Defines the marks' pictures and squiggles on the editor, which owns the marks.
    QtBuildMarks(QtCodeEditor& editor, QtMessagesPanel& messages);

    // Marks the list's messages that name lines of the editor's text; the marks before go.
    // The build wrote the text with blocks expanded: the tools' lines are mapped back to the
    // editor's, for the marks and the messages' double clicks.
    void markMessages(const RolledBlocks& blocks);
    // F4 and Shift+F4: the list selects the next (previous) marked message and the caret goes
    // to the line its mark is on now, in its screen column.
    void step(bool forward);

    // A mark on a line (from 1): returns its number, or -1 for a line that is not in the text.
    int add(int line, bool warning, const QString& message);
    void clear();
    int count() const { return int(marks_.size()); }
    // The line (from 1) the mark is on now; 0 for an unknown mark or one whose line went.
    int line(int mark) const;
    bool isWarning(int mark) const;
    // The messages of the marks on a line (from 0), one per line; empty when it has none.
    QString tip(int line) const;
    // The tooltip over a place of the viewport: a marked line's margin or its squiggle.
    QString tipAt(const QtCodeEditor::ViewPlace& place) const;

private:
    QtCodeEditor& editor_;
    QtMessagesPanel& messages_;
    struct Mark {
        int handle = -1;
        bool warning = false;
        QString message;
    };
    std::vector<Mark> marks_;
};

} // namespace vt
