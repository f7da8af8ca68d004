#pragma once
// The marks of the checks while typing in the editor: each mark of a check's result puts a
// lighter error or warning symbol than a build's in the mark margin and a pale squiggle under
// the line's text, with the assembler's message as a tooltip over both. A check's marks
// replace those of the check before; they follow their lines through edits, never touch the
// text, the modified flag or the undo steps, and go with the text they were made for (New,
// Open). A build's marks are the authority: a build takes the check's marks away, and a line
// that holds a build's mark gets none from a check.

#include "document/QtCodeEditor.h"
#include "toolchain/QtLineMarks.h"

#include <QObject>
#include <QString>

namespace vt {

class RolledBlocks;

struct CheckResult;

// Privately a QtLineMarks: only a check's result adds marks.
class QtCheckMarks : public QObject, private QtLineMarks {
public:
    // Defines the marks' pictures and squiggles on the editor, which owns the marks.
    explicit QtCheckMarks(QtCodeEditor& editor);

    // The marks of a check's result, in place of the marks before; a result without marks
    // (switched off, stopped, nothing found) leaves none.
    // The check wrote the text with blocks expanded: its lines are mapped back to the editor's.
    void show(const CheckResult& result, const RolledBlocks& blocks);
    using QtLineMarks::clear;
    // F4 and Shift+F4 without a build's marks: the caret goes to the next (previous) marked
    // line after (before) its own, round past the end, in its screen column. False when
    // there is no mark to go to.
    bool step(bool forward);

    // What QtLineMarks says of them.
    using QtLineMarks::count;
    using QtLineMarks::isWarning;
    using QtLineMarks::line;
    using QtLineMarks::tip;
    using QtLineMarks::tipAt;
};

} // namespace vt
