#pragma once
// The char table's grid: the 256 one-byte codes in 32 columns and 8 rows, each cell drawn with
// the character the code page gives the byte. The cells are 14 x 16 pixels with a 1-pixel line
// between them, or larger when the font's characters need more room: they grow with the font.

#include "utilities/CharTable.h"

#include <QWidget>

#include <functional>

namespace vt {

class QtCharGrid : public QWidget {
    Q_OBJECT

public:
    QtCharGrid(const CodePageGlyphs& glyphs, QWidget* parent = nullptr);

    // The pointer moved over a cell (its code), or off the cells (nothing).
    std::function<void(std::optional<int> code)> hovered;
    // A mouse button went down on a cell, or Space was pressed on the current cell.
    std::function<void(int code)> pressed;

    // Cell and line together, in pixels.
    int pitchX() const { return cellWidth_ + 1; }
    int pitchY() const { return cellHeight_ + 1; }
    // The top left corner of a code's cell.
    QPoint cellOrigin(int code) const;

    void changeEvent(QEvent* event) override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void measure();

    const CodePageGlyphs glyphs_;
    int cellWidth_ = 14;
    int cellHeight_ = 16;
    int current_ = 0;  // the cell that Space inserts
};

} // namespace vt
