/*
 * Puts the messages of the last build into the editor as marks and steps through them. The panel
 * decides which messages to mark and hands each line to add; stepping goes the other way, from the
 * mark number the panel gives to the line where that mark is now.
 */
#include "toolchain/QtBuildMarks.h"

#include "document/ExpandedLines.h"
#include "document/RolledBlocks.h"
#include "platform/qt/QtText.h"
#include "toolchain/QtMessagesPanel.h"

#include <QPainter>
#include <QPixmap>

namespace vt {

namespace {

const QColor kErrorColour(210, 30, 30);
const QColor kWarningColour(220, 140, 0);

QPixmap markImage(bool warning)
{
    return QtCodeEditor::markPicture([&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(warning ? kWarningColour : kErrorColour);
        if (warning) {
            const QPointF corners[] = {{7, 0.5}, {13.5, 13.5}, {0.5, 13.5}};
            p.drawPolygon(corners, 3);
        } else {
            p.drawEllipse(QRectF(0.5, 0.5, 13, 13));
        }
        QFont font = p.font();
        font.setPixelSize(warning ? 10 : 11);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        // The triangle is narrow at the top, so its sign is centred in the area from y = 3 down;
        // the disc's sign uses the whole picture.
        p.drawText(warning ? QRect(0, 3, 14, 11) : p.window(), Qt::AlignCenter, warning ? "!" : "x");
    });
}

} // namespace

QtBuildMarks::QtBuildMarks(QtCodeEditor& editor, QtMessagesPanel& messages)
    : QObject(&editor),
      QtLineMarks(*this, editor, {MarkKind::BuildWarning, MarkKind::BuildError, IndicatorKind::BuildWarning, IndicatorKind::BuildError},
                  markImage(true), markImage(false), kWarningColour, kErrorColour),
      messages_(messages) {}

void QtBuildMarks::markMessages(const RolledBlocks& blocks)
{
    clear();
    const std::string_view text = editor_.documentView();
    // Set before marking, because the lines handed to the lambda go to add unchanged and must
    // already be the editor's. When no block can expand, an empty vector saves working the origins
    // out.
    messages_.setLineOrigins(blocks.mayExpand(text) ? ExpandedLineOrigins(blocks, text) : std::vector<int>());
    messages_.markMessages(editor_.lineCount(), [this](int line, bool warning, const std::string& tooltip) {
        return add(line, warning, toQ(tooltip));
    });
}

void QtBuildMarks::step(bool forward)
{
    // New and Open took the marks away with the text they were made for.
    if (count() == 0)
        messages_.forgetMarks();
    const int mark = messages_.stepToMarked(forward);
    if (mark < 0)
        return;
    // The mark has followed its line through the edits since the build.
    if (const int at = line(mark))
        editor_.gotoLineKeepColumn(at);
    editor_.setActiveLineHighlight(true);
    editor_.setFocus();
}

} // namespace vt
