#include "ui/TfrmDialog.h"

#include <algorithm>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>

namespace vt {

namespace {

// A row of buttons (OK, Cancel), which stays in sight below the part that scrolls.
bool IsButtonRow(QLayoutItem* item)
{
    if (QWidget* widget = item->widget())
        return qobject_cast<QDialogButtonBox*>(widget) || qobject_cast<QAbstractButton*>(widget);
    QLayout* row = item->layout();
    if (!row)
        return false;
    bool buttons = false;
    for (int i = 0; i < row->count(); ++i) {
        QLayoutItem* part = row->itemAt(i);
        if (part->spacerItem())
            continue;
        if (!part->widget() || !qobject_cast<QAbstractButton*>(part->widget()))
            return false;
        buttons = true;
    }
    return buttons;
}

// What `owner` lays out goes into a scroll area that fills `owner`, except a last row of
// buttons, which stays below it.
void ScrollContents(QWidget& owner)
{
    QLayout* old = owner.layout();
    if (!old)
        return;
    auto* area = new QScrollArea(&owner);
    area->setObjectName("qt_fitScroll");
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto* contents = new QWidget;
    // setLayout takes the layout off `owner` and moves the widgets it holds along.
    contents->setLayout(old);
    old->setSizeConstraint(QLayout::SetDefaultConstraint);
    QLayout* buttons = nullptr;
    QWidget* buttonWidget = nullptr;
    if (auto* box = qobject_cast<QBoxLayout*>(old); box && box->count() > 1 && IsButtonRow(box->itemAt(box->count() - 1))) {
        QLayoutItem* last = box->takeAt(box->count() - 1);
        if (last->layout()) {
            buttons = last->layout();
            buttons->setParent(nullptr);
        } else {
            buttonWidget = last->widget();
            delete last;
        }
    }
    area->setWidget(contents);
    auto* layout = new QVBoxLayout(&owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area, 1);
    if (buttons || buttonWidget) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(old->contentsMargins().left(), 0, old->contentsMargins().right(),
                                old->contentsMargins().bottom());
        if (buttons)
            row->addLayout(buttons);
        else
            row->addWidget(buttonWidget);
        layout->addLayout(row);
        // Moved twice, the buttons would come back only from the event loop: Enter, which
        // presses the default button, would find none at once.
        for (QAbstractButton* button : owner.findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
            if (!button->testAttribute(Qt::WA_WState_ExplicitShowHide))
                button->show();
    }
    area->show();
}

} // namespace

TfrmDialog::TfrmDialog(DialogServices services, std::optional<int> helpContext, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), helpContext_(helpContext)
{
    // Modal to the window it belongs to only: the help window that F1 opens has no owner and
    // stays usable beside the dialog.
    if (parent)
        setWindowModality(Qt::WindowModal);
}

void TfrmDialog::openHelp()
{
    const std::optional<int> context = helpContext();
    if (context && services_.showHelp)
        services_.showHelp(*context);
}

void TfrmDialog::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    if (event->key() == Qt::Key_F1 && plain) {
        openHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmDialog::showEvent(QShowEvent* event)
{
    // Every show, so a dialog kept for the run takes a language picked since its last show.
    if (services_.applyCaptions)
        services_.applyCaptions(*this);
    captionsApplied();
    // Its size first, so that QDialog centres it on its owner as it will be; then its frame
    // is kept on the screen.
    if (!event->spontaneous())
        fitScreen();
    QDialog::showEvent(event);
    if (!event->spontaneous())
        keepOnScreen();
}

QScreen* TfrmDialog::targetScreen() const
{
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    return owner ? owner->screen() : screen();
}

QMargins TfrmDialog::frameMargins() const
{
    // The owner's frame stands for this one's until the window system has told it.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QWidget* framed = frameGeometry() != geometry() || !owner ? this : owner;
    const QRect outer = framed->frameGeometry();
    const QRect inner = framed->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void TfrmDialog::fitScreen()
{
    QScreen* screen = targetScreen();
    if (!layout() || !screen)
        return;
    const QSize room = screen->availableGeometry().marginsRemoved(frameMargins()).size();

    // Sized from the captions of the language just applied, unless the program or the user
    // chose a size.
    layout()->activate();
    if (!testAttribute(Qt::WA_Resized)) {
        adjustSize();
        setAttribute(Qt::WA_Resized, false);
    }
    QSize wanted = size().expandedTo(minimumSizeHint());
    if (wanted.width() <= room.width() && wanted.height() <= room.height())
        return;

    if (!scrolls_) {
        scrolls_ = true;
        // A page control keeps its tabs in sight: its pages scroll, each on its own.
        auto* tabs = layout()->count() > 0 ? qobject_cast<QTabWidget*>(layout()->itemAt(0)->widget()) : nullptr;
        if (tabs && (layout()->count() == 1 || (layout()->count() == 2 && IsButtonRow(layout()->itemAt(1))))) {
            for (int i = 0; i < tabs->count(); ++i)
                ScrollContents(*tabs->widget(i));
        } else {
            ScrollContents(*this);
        }
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        layout()->activate();
    }
    // A vertical scroll bar takes its width from the pages.
    if (wanted.height() > room.height())
        wanted.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    resize(wanted.boundedTo(room));
}

void TfrmDialog::keepOnScreen()
{
    // Qt's placement leaves the frame's lower and right edges out of its sums.
    QScreen* screen = targetScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = geometry().marginsAdded(frameMargins());
    QPoint place = frame.topLeft();
    place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - frame.width())));
    place.setY(std::max(area.top(), std::min(place.y(), area.bottom() + 1 - frame.height())));
    if (place == frame.topLeft())
        return;
    // Still placed by Qt at the next show, unless the program placed it.
    const bool moved = testAttribute(Qt::WA_Moved);
    move(place);
    setAttribute(Qt::WA_Moved, moved);
}

} // namespace vt
