#include "platform/qt/QtPrompter.h"

#include "platform/qt/QtText.h"

#include <QFileDialog>
#include <QMessageBox>

namespace vt {

MsgAnswer QtPrompter::message(const std::string& text, const std::string& caption, MsgIcon icon,
                              MsgButtons buttons, MsgOwner owner)
{
    QMessageBox box(owner == MsgOwner::MainWindow ? mainWindow_ : nullptr);
    box.setWindowTitle(toQ(caption));
    // Texts may end their lines in LF CR; a label shows LF alone as the line break.
    QString shown = toQ(text);
    shown.replace(QLatin1String("\n\r"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    switch (icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::None: break;
    }
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Ok: return MsgAnswer::Ok;
    default: return MsgAnswer::Cancel;
    }
}

std::optional<std::string> QtPrompter::saveFileName(const std::string& title, const std::string& filter,
                                                    const std::string& initialFile)
{
    const QString name = QFileDialog::getSaveFileName(mainWindow_, toQ(title), toQ(initialFile), toQ(filter),
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty())
        return std::nullopt;
    return fromQ(name);
}

} // namespace vt
