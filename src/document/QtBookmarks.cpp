#include "document/QtBookmarks.h"

#include "document/QtCodeEditor.h"

#include <QPainter>
#include <QPixmap>

namespace vt {

namespace {

QPixmap bookmarkImage(int digit)
{
    return QtCodeEditor::markPicture([&](QPainter& p) {
        p.setPen(QColor(0, 64, 128));
        p.setBrush(QColor(40, 110, 200));
        p.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 3, 3);
        QFont font = p.font();
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(p.window(), Qt::AlignCenter, QString::number(digit));
    });
}

} // namespace

QtBookmarks::QtBookmarks(QtCodeEditor& editor) : editor_(editor)
{
    for (int n = 0; n < kCount; ++n)
        editor_.defineMark(kind(n), bookmarkImage(n));
}

// Each bookmark is a kind of its own with one mark at most.
int QtBookmarks::line(int n) const { return n >= 0 && n < kCount ? editor_.nextMark(kind(n), 1) : 0; }

bool QtBookmarks::has(int n) const { return line(n) > 0; }

void QtBookmarks::set(int n)
{
    if (n < 0 || n >= kCount)
        return;
    remove(n);
    const QtCodeEditor::LineIndex caret = editor_.cursorPosition();
    editor_.addMark(kind(n), caret.line + 1);
    column_[std::size_t(n)] = caret.index;
}

void QtBookmarks::remove(int n)
{
    if (n >= 0 && n < kCount)
        editor_.clearMarks(kind(n));
}

bool QtBookmarks::go(int n)
{
    const int at = line(n);
    if (at == 0)
        return false;
    editor_.gotoLine(at, column_[std::size_t(n)]);
    return true;
}

unsigned QtBookmarks::onLine(int line) const
{
    unsigned bits = 0;
    for (int n = 0; n < kCount; ++n)
        if (editor_.hasMark(kind(n), line + 1))
            bits |= 1u << n;
    return bits;
}

} // namespace vt
