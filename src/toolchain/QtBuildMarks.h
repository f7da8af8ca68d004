#pragma once
// The build's marks in the editor: each message of the list that names a line of the built
// document puts an error or warning symbol in the mark margin and a squiggle under the line's
// text, with the messages as a tooltip over both; F4 and Shift+F4 step through them. The marks
// follow their lines through edits, never touch the text, the modified flag or the undo steps,
// and go with the text they were made for (New, Open).

#include "document/QtCodeEditor.h"
#include "toolchain/QtLineMarks.h"

#include <QObject>
#include <QString>

namespace vt {

class QtMessagesPanel;
class RolledBlocks;

class QtBuildMarks : public QObject, public QtLineMarks {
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

    // add, clear, count, line, isWarning, tip and tipAt: QtLineMarks.

private:
    QtMessagesPanel& messages_;
};

} // namespace vt
