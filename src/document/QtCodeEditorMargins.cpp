// The margins (line numbers, bookmarks), the bookmarks themselves and the looks of the text
// area: tab width, edge line, selection colours.

#include "document/QtCodeEditor.h"

#include "document/MarkTable.h"
#include "document/QtCodeEditorSurface.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace vt {

namespace {

constexpr int kNumberMargin = marginNumber(MarginKind::LineNumbers);
constexpr int kBookmarkMargin = marginNumber(MarginKind::Marks);
constexpr int kMinLineDigits = 3;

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

void QtCodeEditor::setUpMargins()
{
    surface_->setMarginType(kNumberMargin, QsciScintilla::NumberMargin);
    surface_->setMarginMarkerMask(kNumberMargin, 0);
    surface_->setMarginType(kBookmarkMargin, QsciScintilla::SymbolMargin);
    surface_->setMarginWidth(kBookmarkMargin, 16);
    surface_->setMarginMarkerMask(kBookmarkMargin, (1 << kBookmarks) - 1);
    for (int n = 0; n < kBookmarks; ++n)
        surface_->markerDefine(bookmarkImage(n), markerNumber(MarkKind(int(MarkKind::Bookmark0) + n)));
    bookmarkHandle_.fill(-1);
    updateLineNumberWidth();
}

void QtCodeEditor::updateLineNumberWidth()
{
    int digits = kMinLineDigits;
    for (int n = lineCount(); n >= 1000; n /= 10)
        ++digits;
    if (digits == lineNumberDigits_)
        return;
    lineNumberDigits_ = digits;
    surface_->setMarginWidth(kNumberMargin, QString(digits + 1, QLatin1Char('9')));
}

int QtCodeEditor::lineNumberWidth() const { return surface_->marginWidth(kNumberMargin); }

void QtCodeEditor::setMarginsFont(const QFont& font) { surface_->setMarginsFont(font); }

// ---- Bookmarks -----------------------------------------------------------------

bool QtCodeEditor::hasBookmark(int n) const
{
    if (n < 0 || n >= kBookmarks || bookmarkHandle_[std::size_t(n)] < 0)
        return false;
    return sci(Sci::SCI_MARKERLINEFROMHANDLE, static_cast<unsigned long>(bookmarkHandle_[std::size_t(n)])) >= 0;
}

void QtCodeEditor::setBookmark(int n)
{
    if (n < 0 || n >= kBookmarks)
        return;
    removeBookmark(n);
    int line = 0;
    int index = 0;
    surface_->getCursorPosition(&line, &index);
    bookmarkHandle_[std::size_t(n)] = surface_->markerAdd(line, n);
    bookmarkColumn_[std::size_t(n)] = index;
}

void QtCodeEditor::removeBookmark(int n)
{
    if (n < 0 || n >= kBookmarks || bookmarkHandle_[std::size_t(n)] < 0)
        return;
    surface_->markerDeleteHandle(bookmarkHandle_[std::size_t(n)]);
    bookmarkHandle_[std::size_t(n)] = -1;
}

bool QtCodeEditor::gotoBookmark(int n)
{
    if (!hasBookmark(n))
        return false;
    const int line = int(sci(Sci::SCI_MARKERLINEFROMHANDLE, static_cast<unsigned long>(bookmarkHandle_[std::size_t(n)])));
    const int length = int(sci(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)) - sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
    centreIfHidden(line);
    surface_->setCursorPosition(line, std::min(bookmarkColumn_[std::size_t(n)], length));
    sci(Sci::SCI_CHOOSECARETX);
    surface_->ensureCursorVisible();
    return true;
}

unsigned QtCodeEditor::bookmarksOnLine(int line) const
{
    return surface_->markersAtLine(line) & ((1u << kBookmarks) - 1);
}

// ---- Looks -----------------------------------------------------------------------

void QtCodeEditor::setActiveLineHighlight(bool on)
{
    if (on == activeLine_)
        return;
    activeLine_ = on;
    surface_->setCaretLineVisible(on);
}

void QtCodeEditor::setTabWidth(int width) { surface_->setTabWidth(width); }

int QtCodeEditor::tabWidth() const { return surface_->tabWidth(); }

void QtCodeEditor::setEdgeColumn(int column)
{
    if (column <= 0) {
        surface_->setEdgeMode(QsciScintilla::EdgeNone);
        return;
    }
    surface_->setEdgeMode(QsciScintilla::EdgeLine);
    surface_->setEdgeColumn(column);
}

void QtCodeEditor::setEdgeColour(const QColor& colour) { surface_->setEdgeColor(colour); }

void QtCodeEditor::setSelectionBackground(const QColor& colour) { surface_->setSelectionBackgroundColor(colour); }

void QtCodeEditor::setSelectionForeground(const QColor& colour) { surface_->setSelectionForegroundColor(colour); }

QWidget* QtCodeEditor::viewport() const { return surface_->viewport(); }

QScrollBar* QtCodeEditor::verticalScrollBar() const { return surface_->verticalScrollBar(); }

} // namespace vt
