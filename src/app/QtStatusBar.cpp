#include "app/QtStatusBar.h"

#include "localisation/MessageTexts.h"

#include "platform/qt/QtPlainText.h"
#include "platform/qt/QtText.h"

#include <algorithm>

#include <QLabel>
#include <QPainter>
#include <QStatusBar>

namespace vt {

namespace {

// A panel that asks for room for about 30 characters (the counts of a check), grows up to
// its whole text where there is room, and gives way in a narrow window: its text then ends
// in "…".
class GivingPanel : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override { return {20, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override
    {
        const QSize whole = QLabel::sizeHint();
        return {std::min(whole.width(), fontMetrics().averageCharWidth() * 30 + 2 * frameWidth() + 8), whole.height()};
    }
    void showText(const QString& text)
    {
        setText(text);
        setMaximumWidth(QLabel::sizeHint().width());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawFrame(&painter);
        const QRect room = contentsRect().adjusted(margin() + 2, 0, -margin() - 2, 0);
        painter.drawText(room, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
    }
};

} // namespace


QtStatusBar::QtStatusBar(QStatusBar& bar) : QObject(&bar), bar_(bar)
{
    static constexpr int widths[kPanels] = {100, 0, 30, 0, 0, 35, 35, 35, 20};
    bar.setObjectName("StatusBar");
    bar.setSizeGripEnabled(true);
    for (int i = 0; i < kPanels; ++i) {
        auto* label = new QLabel(&bar);
        label->setObjectName(QString("StatusPanel%1").arg(i));
        // Words of the language file, the font's name.
        label->setTextFormat(Qt::PlainText);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        // A panel is at least its width and grows when its words need more room in the
        // desktop's font.
        label->setMinimumWidth(widths[i] > 0 ? widths[i] : 20);
        if (i >= 5)
            label->setAlignment(Qt::AlignCenter);
        bar.addWidget(label, i == 4 ? 1 : 0);
        if (i == 4)
            SetPlainToolTip(*label, tr("The line ends of the file: new lines get the first; the others named after it "
                                       "stand in the file too and stay as they are"));
        panels_[std::size_t(i)] = label;
    }
    // Not one of the nine: their numbers are the language files' and the settings' own.
    check_ = new GivingPanel(&bar);
    check_->setObjectName("StatusCheck");
    check_->setTextFormat(Qt::PlainText);
    check_->setFrameShape(QFrame::StyledPanel);
    check_->setFrameShadow(QFrame::Sunken);
    // In a narrow window it gives way; its tooltip holds the whole text.
    check_->hide();
    bar.insertWidget(5, check_, 1);
    listing_ = new QLabel(&bar);
    listing_->setObjectName("StatusListing");
    listing_->setTextFormat(Qt::PlainText);
    listing_->setFrameShape(QFrame::StyledPanel);
    listing_->setFrameShadow(QFrame::Sunken);
    listing_->hide();
    bar.insertWidget(4, listing_);
    activityTimer_ = new QTimer(this);
    activityTimer_->setInterval(250);
    connect(activityTimer_, &QTimer::timeout, this, &QtStatusBar::showActivityTime);
}

void QtStatusBar::showActivity(const QString& what)
{
    activity_ = what;
    if (what.isEmpty()) {
        activityTimer_->stop();
        bar_.clearMessage();
        return;
    }
    activityClock_.start();
    activityTimer_->start();
    showActivityTime();
}

void QtStatusBar::showCheck(const QString& text)
{
    static_cast<GivingPanel*>(check_)->showText(text);
    SetPlainToolTip(*check_, text);
    showWhileText(*check_);
}

void QtStatusBar::showListingSize(const QString& text)
{
    if (listing_->text() == text)
        return;
    listing_->setText(text);
    showWhileText(*listing_);
}

void QtStatusBar::showWhileText(QLabel& panel)
{
    if (panel.text().isEmpty()) {
        panel.hide();
    } else if (bar_.currentMessage().isEmpty()) {
        panel.show();
    } else {
        // A message covers the panels now: this one comes back with them.
        panel.hide();
        panel.setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    }
}

void QtStatusBar::showActivityTime()
{
    const qint64 seconds = activityClock_.elapsed() / 1000;
    // Across the whole bar, in place of the panels: a panel is too narrow for it in a small
    // window, and the caret's panels tell nothing while the window takes no input.
    const std::string text = WithFirst(WithFirst(activityFormat_, activity_.toStdString()), std::to_string(seconds));
    bar_.showMessage(QString::fromStdString(text));
}

void QtStatusBar::show(const StatusPanels& now)
{
    if (shown_ && *shown_ == now)
        return;
    auto set = [this](int panel, const std::string& text) {
        QLabel* label = panels_[std::size_t(panel)];
        const QString q = toQ(text);
        if (label->text() != q)
            label->setText(q);
    };
    set(0, now.caret);
    set(1, now.lineCount);
    set(5, now.caps);
    panels_[5]->setEnabled(now.capsOn);
    set(6, now.num);
    panels_[6]->setEnabled(now.numOn);
    set(7, now.insertMode);
    set(8, now.modified);
    shown_ = now;
}

void QtStatusBar::setText(int panel, const std::string& text)
{
    if (panel < 0 || panel >= kPanels)
        return;
    QLabel* label = panels_[std::size_t(panel)];
    label->setText(toQ(text));
    // The line ends are never cut short: "CR" of a cut "CR LF" would name other line ends.
    if (panel == 4)
        label->setMinimumWidth(std::max(20, label->sizeHint().width()));
}

QString QtStatusBar::text(int panel) const
{
    return panel >= 0 && panel < kPanels ? panels_[std::size_t(panel)]->text() : QString();
}

} // namespace vt
