#include "document/QtReplacePrompt.h"

#include <QMessageBox>
#include <QPushButton>

namespace vt {

ReplaceAnswer askReplaceOccurrence(QWidget* parent, const QString& question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Veltrano"), question, QMessageBox::NoButton, parent);
    box.setObjectName("ReplacePrompt");
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* no = box.addButton(QMessageBox::No);
    QPushButton* all = box.addButton(QMessageBox::YesToAll);
    all->setText(QObject::tr("All"));
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    if (clicked == yes)
        return ReplaceAnswer::Yes;
    if (clicked == no)
        return ReplaceAnswer::No;
    if (clicked == all)
        return ReplaceAnswer::All;
    return ReplaceAnswer::Cancel;
}

} // namespace vt
