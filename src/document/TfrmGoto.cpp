/*
 * Applies every edit of a single line box to the target at once, so closing has nothing left to
 * commit and accept and reject differ only in the result code. Key presses pass through
 * eventFilter before the box gets them, while text changes reach the target through edit1Change
 * and applyGotoLine.
 */
#include "document/TfrmGoto.h"

#include "ui/HelpTopics.h"
#include "platform/qt/QtText.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vt {

TfrmGoto::TfrmGoto(GotoLineTarget& target, DialogServices services, QWidget* parent)
    : TfrmDialog(std::move(services), help_context::Search, parent)
    , target_(target)
{
    setObjectName("frmGoto");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(113, 40);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    edit1_ = new QLineEdit(QStringLiteral("0"), panel);
    edit1_->setObjectName("Edit1");
    edit1_->selectAll();
    edit1_->installEventFilter(this);

    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(6, 4, 6, 4);
    panelLayout->addWidget(edit1_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);

    // Connected after the box received its first "0", so building the popup does not move the
    // caret.
    connect(edit1_, &QLineEdit::textChanged, this, &TfrmGoto::edit1Change);
}

bool TfrmGoto::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit1_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the numeric keypad carries KeypadModifier; without masking it out, the
        // comparison with NoModifier would fail for that key.
        const auto mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
            accept();
            return true;
        }
        // Esc closes whatever modifiers are held, unlike the other two keys.
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (key->key() == Qt::Key_G && mods == Qt::ControlModifier) {
            accept();
            return true;
        }
    }
    return TfrmDialog::eventFilter(watched, event);
}

void TfrmGoto::edit1Change(const QString& text)
{
    const GotoLineStep step = applyGotoLine(fromQ(text), target_);
    if (step.resetText) {
        // setText emits textChanged, which would call this method again and apply "0" as if it had
        // been typed.
        const QSignalBlocker quiet(edit1_);
        edit1_->setText(QStringLiteral("0"));
    }
}

} // namespace vt
