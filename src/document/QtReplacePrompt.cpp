/*
 * Asks the user about one found occurrence in a modal box and returns the button chosen. The box
 * is built first, then moved off the occurrence, then run, so it already stands in its place when
 * it appears. Its buttons share one stored answer, which the caller reads after the box has
 * closed.
 */
#include "document/QtReplacePrompt.h"

#include "ui/HelpTopics.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace vt {

namespace {

class ReplacePrompt : public TfrmDialog {
public:
    ReplacePrompt(const DialogServices& services, QWidget* parent, const QString& question)
        : TfrmDialog(services, help_context::Search, parent)
    {
        setObjectName("ReplacePrompt");
        setWindowTitle(QStringLiteral("Veltrano"));
        auto* icon = new QLabel(this);
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(size, size));
        auto* text = new QLabel(question, this);
        text->setObjectName("Question");
        // The question quotes text from the document, so something like "<b>" must show as typed
        // and not be taken as markup.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        auto* row = new QHBoxLayout;
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(text, 1);

        auto* buttons = new QDialogButtonBox(this);
        // The action role makes the button box emit neither accepted nor rejected, so this handler
        // alone stores the answer and closes the dialog.
        const auto add = [&](const char* name, const QString& caption, ReplaceAnswer answer) {
            auto* b = buttons->addButton(caption, QDialogButtonBox::ActionRole);
            b->setObjectName(name);
            connect(b, &QPushButton::clicked, this, [this, answer] {
                answer_ = answer;
                accept();
            });
            return b;
        };
        add("btnYes", tr("&Yes"), ReplaceAnswer::Yes)->setDefault(true);
        add("btnNo", tr("&No"), ReplaceAnswer::No);
        add("btnAll", tr("&All"), ReplaceAnswer::All);
        add("btnCancel", tr("Cancel"), ReplaceAnswer::Cancel);

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(row);
        layout->addWidget(buttons);
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }

    ReplaceAnswer answer() const { return answer_; }

private:
    ReplaceAnswer answer_ = ReplaceAnswer::Cancel;  // Esc, the close box
};

// Below the occurrence, or above it when there is no room below, across from the middle of
// the window; left where Qt puts it (centred on the window) when neither fits.
void placeClearOf(QWidget& box, const QWidget* parent, const QRect& avoid)
{
    QScreen* screen = avoid.isNull() ? nullptr : QApplication::screenAt(avoid.center());
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Before the first show the size is not yet that of the contents, and the sums below need it.
    box.adjustSize();
    // The frame is not known before the first show; a title bar's worth is left for it.
    const QSize size = box.size() + QSize(0, 32);
    const int centre = parent ? parent->window()->geometry().center().x() : avoid.center().x();
    // With avoid from 500 to 519 and a height of 182, the box spans 527 to 708; if the area ends
    // at 699, it moves up to 311 to 492.
    QRect placed(QPoint(centre - size.width() / 2, avoid.bottom() + 8), size);
    if (placed.bottom() > area.bottom())
        placed.moveBottom(avoid.top() - 8);
    if (placed.top() < area.top())
        return;
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires;
    // a box wider than the screen starts at the left edge.
    placed.moveLeft(std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() - size.width())));
    box.move(placed.topLeft());
}

} // namespace

ReplaceAnswer askReplaceOccurrence(const DialogServices& services, QWidget* parent, const QString& question,
                                   const QRect& avoid)
{
    ReplacePrompt box(services, parent, question);
    placeClearOf(box, parent, avoid);
    box.exec();
    return box.answer();
}

} // namespace vt
