#include "utilities/QtCharGrid.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vt {

namespace {

constexpr int kCellWidth = 14;
constexpr int kCellHeight = 16;
constexpr int kLargestCell = 64;

QString cellText(const CodePageGlyphs& glyphs, int code)
{
    const std::u16string text = CellText(glyphs, code);
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

} // namespace

QtCharGrid::QtCharGrid(const CodePageGlyphs& glyphs, QWidget* parent) : QWidget(parent), glyphs_(glyphs)
{
    setObjectName("StringGrid1");
    // Without tracking, Qt sends move events only while a button is held, and hovering would go
    // unreported.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Tells Qt that paintEvent covers every pixel, so paintEvent has to fill the whole rectangle
    // before it draws.
    setAttribute(Qt::WA_OpaquePaintEvent);
    measure();
}

QPoint QtCharGrid::cellOrigin(int code) const
{
    return {code % kCharColumns * pitchX(), code / kCharColumns * pitchY()};
}

// The extra pixel is the closing line at the right and bottom: cells of 14 x 16 give 32 * 15 + 1 =
// 481 by 8 * 17 + 1 = 137.
QSize QtCharGrid::sizeHint() const { return {kCharColumns * pitchX() + 1, kCharRows * pitchY() + 1}; }

void QtCharGrid::measure()
{
    // The design cells, grown for fonts whose characters would not fit them: as wide as the
    // widest character and as tall as the font's line, with room above and below it for the
    // characters that reach past the line (accents on capitals, characters that another font
    // draws), since each is drawn centred in its cell.
    const QFontMetrics metrics(font());
    int width = kCellWidth;
    int beyond = 0;
    for (int code = 1; code < 256; ++code) {
        // The character alone: as a text a tab would take a tab stop's width.
        const QChar glyph(char16_t(glyphs_[std::size_t(code)]));
        const QRect ink = metrics.boundingRect(glyph);
        width = std::max({width, metrics.horizontalAdvance(glyph) + 2, ink.width() + 2});
        beyond = std::max({beyond, -(metrics.ascent() + ink.top()), metrics.ascent() + ink.bottom() + 1 - metrics.height()});
    }
    cellWidth_ = std::min(width, kLargestCell);
    cellHeight_ = std::min(std::max(kCellHeight, metrics.height() + 2 * beyond), kLargestCell);
    setFixedSize(sizeHint());
    update();
}

void QtCharGrid::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        measure();
    QWidget::changeEvent(event);
}

void QtCharGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Mid));
    for (int c = 0; c <= kCharColumns; ++c)
        painter.drawLine(c * pitchX(), 0, c * pitchX(), height() - 1);
    for (int r = 0; r <= kCharRows; ++r)
        painter.drawLine(0, r * pitchY(), width() - 1, r * pitchY());
    painter.setPen(palette().color(QPalette::Text));
    for (int code = 0; code < 256; ++code) {
        // Each cell starts one pixel past its origin, which lies on the grid lines: code 33 has
        // its origin at (15, 17) and is filled from (16, 18).
        const QRect cell(cellOrigin(code) + QPoint(1, 1), QSize(cellWidth_, cellHeight_));
        if (code == current_ && hasFocus()) {
            painter.fillRect(cell, palette().color(QPalette::Highlight));
            painter.setPen(palette().color(QPalette::HighlightedText));
            painter.drawText(cell, Qt::AlignCenter, cellText(glyphs_, code));
            // The following cells are drawn with this pen, so the text colour has to come back.
            painter.setPen(palette().color(QPalette::Text));
        } else {
            painter.drawText(cell, Qt::AlignCenter, cellText(glyphs_, code));
        }
    }
}

void QtCharGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (hovered)
        hovered(CellAt(at.x(), at.y(), pitchX(), pitchY()));
}

void QtCharGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const std::optional<int> code = CellAt(at.x(), at.y(), pitchX(), pitchY());
    if (hovered)
        hovered(code);
    // A press beyond the cells still reports the hover as nothing but keeps the current cell.
    if (!code)
        return;
    current_ = *code;
    update();
    if (pressed)
        pressed(*code);
}

void QtCharGrid::keyPressEvent(QKeyEvent* event)
{
    // The keyboard's way through the grid: the arrows move the current cell, Space inserts it.
    int row = current_ / kCharColumns;
    int column = current_ % kCharColumns;
    switch (event->key()) {
    // Adding 31 instead of subtracting 1 keeps the value from going negative: column 0 becomes 31.
    // Left and Right wrap within the row, Up and Down within the column.
    case Qt::Key_Left: column = (column + kCharColumns - 1) % kCharColumns; break;
    case Qt::Key_Right: column = (column + 1) % kCharColumns; break;
    case Qt::Key_Up: row = (row + kCharRows - 1) % kCharRows; break;
    case Qt::Key_Down: row = (row + 1) % kCharRows; break;
    case Qt::Key_Home: column = 0; break;
    case Qt::Key_End: column = kCharColumns - 1; break;
    case Qt::Key_Space:
        if (pressed)
            pressed(current_);
        return;
    // The base class ignores the event, so keys not used here, F1 among them, travel on to the
    // parent.
    default: QWidget::keyPressEvent(event); return;
    }
    current_ = CellCode(row, column);
    update();
    if (hovered)
        hovered(current_);
}

} // namespace vt
