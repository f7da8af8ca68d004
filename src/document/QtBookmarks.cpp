#include "document/QtBookmarks.h"

#include "document/QtCodeEditor.h"

#include <QPainter>
#include <QPixmap>

namespace vt {

namespace {

QPixmap bookmarkImage(int digit)
{
    QPixmap image(14, 14);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0, 64, 128));
    p.setBrush(QColor(40, 110, 200));
    p.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 3, 3);
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, QString::number(digit));
    return image;
}

} // namespace

QtBookmarks::QtBookmarks(QtCodeEditor& editor) : editor_(editor)
{
    for (int n = 0; n < kCount; ++n)
        editor_.defineMark(kind(n), bookmarkImage(n));
    handle_.fill(-1);
}

bool QtBookmarks::has(int n) const
{
    if (n < 0 || n >= kCount || handle_[std::size_t(n)] < 0)
        return false;
    return editor_.markLine(handle_[std::size_t(n)]) > 0;
}

void QtBookmarks::set(int n)
{
    if (n < 0 || n >= kCount)
        return;
    remove(n);
    const QtCodeEditor::LineIndex caret = editor_.cursorPosition();
    handle_[std::size_t(n)] = editor_.addMark(kind(n), caret.line + 1);
    column_[std::size_t(n)] = caret.index;
}

void QtBookmarks::remove(int n)
{
    if (n < 0 || n >= kCount || handle_[std::size_t(n)] < 0)
        return;
    editor_.removeMark(handle_[std::size_t(n)]);
    handle_[std::size_t(n)] = -1;
}

bool QtBookmarks::go(int n)
{
    if (!has(n))
        return false;
    editor_.gotoLine(editor_.markLine(handle_[std::size_t(n)]), column_[std::size_t(n)]);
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
