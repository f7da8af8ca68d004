#pragma once
// The marks of the checks while typing in the editor: each mark of a check's result puts a
// lighter error or warning symbol than a build's in the mark margin and a pale squiggle under
// the line's text, with the assembler's message as a tooltip over both. A check's marks
// replace those of the check before; they follow their lines through edits, never touch the
// text, the modified flag or the undo steps, and go with the text they were made for (New,
// Open). A build's marks are the authority: a build takes the check's marks away, and a line
// that holds a build's mark gets none from a check.

#include "document/QtCodeEditor.h"

#include <QObject>
#include <QString>

#include <vector>

namespace vt {

class RolledBlocks;

struct CheckResult;

class QtCheckMarks : public QObject {
public:
    // Defines the marks' pictures and squiggles on the editor, which owns the marks.
    explicit QtCheckMarks(QtCodeEditor& editor);

    // The marks of a check's result, in place of the marks before; a result without marks
    // (switched off, stopped, nothing found) leaves none.
    // The check wrote the text with blocks expanded: its lines are mapped back to the editor's.
    void show(const CheckResult& result, const RolledBlocks& blocks);
    void clear();
    // F4 and Shift+F4 without a build's marks: the caret goes to the next (previous) marked
    // line after (before) its own, round past the end, in its screen column. False when
    // there is no mark to go to.
    bool step(bool forward);

    int count() const { return int(marks_.size()); }
    // The line (from 1) the mark is on now; 0 for an unknown mark or one whose line went.
    int line(int mark) const;
    bool isWarning(int mark) const;
    // The messages of the marks on a line (from 0), one per line; empty when it has none.
    QString tip(int line) const;
    // The tooltip over a place of the viewport: a marked line's margin or its squiggle.
    QString tipAt(const QtCodeEditor::ViewPlace& place) const;

private:
    void add(int line, bool warning, const QString& message);

    QtCodeEditor& editor_;
    struct Mark {
        int handle = -1;
        bool warning = false;
        QString message;
    };
    std::vector<Mark> marks_;
};

} // namespace vt
