#pragma once
// What the build's marks and the checks' marks in the editor share: a list of marks, each a
// warning or an error symbol on a line with a squiggle under the line's text and its message
// as a tooltip over both. The editor owns the marks; they follow their lines through edits.

#include "document/QtCodeEditor.h"

#include <QColor>
#include <QString>

#include <vector>

class QObject;
class QPixmap;

namespace vt {

class QtLineMarks {
public:
    // The editor's mark and squiggle kinds of one list's warnings and errors.
    struct Kinds {
        MarkKind warning;
        MarkKind error;
        IndicatorKind warningSquiggle;
        IndicatorKind errorSquiggle;
    };
    // Defines the marks' pictures and the squiggles' colours on the editor, and gives it the
    // tooltips over the marks for as long as owner lives; the marks go when the editor says
    // they are outdated.
    QtLineMarks(QObject& owner, QtCodeEditor& editor, Kinds kinds, const QPixmap& warningPicture, const QPixmap& errorPicture,
                const QColor& warningColour, const QColor& errorColour);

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

protected:
    QtCodeEditor& editor_;

private:
    Kinds kinds_;
    struct Mark {
        int handle = -1;
        bool warning = false;
        QString message;
    };
    std::vector<Mark> marks_;
};

} // namespace vt
