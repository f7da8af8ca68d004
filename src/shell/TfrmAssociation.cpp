/*
 * Builds the prompt's window and hands its clicks to the association rules. The picture is painted
 * in code, then the widgets are created, connected and laid out. The window holds only a reference
 * to the caller's context, which the click handlers use, so the context must outlive the window.
 */
#include "shell/TfrmAssociation.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt {

namespace {

// A document sheet with its corner turned down and a question mark on it.
QPixmap questionSheet()
{
    QPixmap picture(48, 48);
    // A new pixmap starts with undefined contents, so it is cleared before anything is painted.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath sheet;
    // Half-pixel coordinates keep the antialiased outline sharp: a pen 1 wide centred on 9.5
    // covers exactly the pixel column from 9 to 10.
    sheet.moveTo(9.5, 3.5);
    sheet.lineTo(30.5, 3.5);
    sheet.lineTo(39.5, 12.5);
    sheet.lineTo(39.5, 44.5);
    sheet.lineTo(9.5, 44.5);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.setBrush(QColor(220, 220, 220));
    // The flap shares its slanted edge, (30.5, 3.5) to (39.5, 12.5), with the cut corner of the
    // sheet.
    p.drawPolygon(QPolygonF{QPointF(30.5, 3.5), QPointF(30.5, 12.5), QPointF(39.5, 12.5)});
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(26);
    p.setFont(font);
    p.setPen(QColor(30, 90, 200));
    p.drawText(QRect(9, 12, 31, 32), Qt::AlignCenter, QStringLiteral("?"));
    return picture;
}

} // namespace

TfrmAssociation::TfrmAssociation(AssociationContext& context, DialogServices services, QWidget* parent)
    : TfrmDialog(std::move(services), std::nullopt, parent), context_(context)
{
    setObjectName("frmAssociation");
    setWindowTitle(tr("Veltrano"));

    auto* image = new QLabel(this);
    image->setObjectName("Image1");
    image->setPixmap(questionSheet());
    image->setFixedSize(48, 48);
    auto* question = new QLabel(tr("Do you want to associate asm files with Veltrano?"), this);
    question->setObjectName("lblNotAssoc");
    question->setWordWrap(true);
    question->setMinimumWidth(250);
    cbDontAsk_ = new QCheckBox(tr("Don't show this message next start"), this);
    cbDontAsk_->setObjectName("cbDontAsk");
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName("btnOk");
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName("btnCancel");
    // Keeps Cancel from taking over the default role from OK when it gets the focus.
    cancel->setAutoDefault(false);

    // clicked, unlike toggled, is not emitted by setChecked, so setting the box from code stores
    // nothing.
    connect(cbDontAsk_, &QCheckBox::clicked, this, [this](bool checked) { DontAskClicked(context_, checked); });
    connect(ok, &QPushButton::clicked, this, [this] {
        // The window closes as accepted even when the association could not be set; that failure
        // has been told by then.
        AcceptAssociationPrompt(context_);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &TfrmAssociation::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(image, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addWidget(question, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(cbDontAsk_);
    layout->addLayout(buttons);
    // A small window of fixed size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace vt
