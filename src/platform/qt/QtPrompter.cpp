#include "platform/qt/QtPrompter.h"

#include "platform/qt/QtPlainText.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStyle>

#include <algorithm>

namespace vt {

QString FitMessageWords(const QString& text, const QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return text;
    const QStyle* style = window.style();
    const int margins = style->pixelMetric(QStyle::PM_LayoutLeftMargin) + style->pixelMetric(QStyle::PM_LayoutRightMargin)
                        + style->pixelMetric(QStyle::PM_MessageBoxIconSize)
                        + std::max(0, style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    // Less the quotes and the question mark that stand with a text's first and last word.
    const int room = std::min(screen->availableGeometry().width() / 2, 500) - margins
                     - metrics.horizontalAdvance(QStringLiteral("\"\"?"));
    qsizetype start = 0;
    while (start < text.size()) {
        if (text[start].isSpace()) {
            ++start;
            continue;
        }
        qsizetype end = start;
        while (end < text.size() && !text[end].isSpace())
            ++end;
        if (metrics.horizontalAdvance(text.mid(start, end - start)) > room) {
            const QLatin1String dots("...");
            qsizetype keep = end;
            while (keep > start && metrics.horizontalAdvance(text.mid(start, keep - start) + dots) > room)
                --keep;
            if (keep > start && text[keep - 1].isHighSurrogate())
                --keep;
            return text.left(keep) + dots;
        }
        start = end;
    }
    return text;
}

MsgAnswer QtPrompter::message(const std::string& text, const std::string& caption, MsgIcon icon,
                              MsgButtons buttons, MsgOwner owner)
{
    QMessageBox box(owner == MsgOwner::MainWindow ? mainWindow_ : nullptr);
    box.setWindowTitle(PlainWindowTitle(toQ(caption)));
    // Texts may end their lines in LF CR; a label shows LF alone as the line break.
    QString shown = toQ(text);
    shown.replace(QLatin1String("\n\r"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Messages carry file names, tool output and language texts: never taken for HTML.
    box.setTextFormat(Qt::PlainText);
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

namespace {

// "desc|pattern|desc|pattern" as Qt name filters. The description is shown as it stands; the
// pattern goes in parentheses for Qt to match, with "*.*" as "*" so that names without an
// extension are listed too.
QStringList nameFilters(const std::string& filter)
{
    const QStringList parts = toQ(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        pattern.replace(QLatin1String("*.*"), QLatin1String("*"));
        filters << parts[i] + QLatin1String(" (") + pattern.replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

// An open dialog that takes "prog" for "prog.asm" when no file "prog" exists. Qt's own default
// suffix would be added to every name without a dot, so a file such as "Makefile" could no
// longer be opened by typing its name.
class OpenDialog : public QFileDialog {
public:
    OpenDialog(QWidget* parent, const QString& title, QString defaultExtension)
        : QFileDialog(parent, title), defaultExtension_(std::move(defaultExtension))
    {
    }

    // The file picked, with the default extension where it was added.
    QString picked() const { return withExtension_.isEmpty() ? selectedFiles().value(0) : withExtension_; }

    void accept() override
    {
        // Qt's own accept looks for the name as typed (the line edit keeps the user's text
        // while it has the focus), so the name with the extension is taken here.
        const QStringList typed = selectedFiles();
        if (!defaultExtension_.isEmpty() && typed.size() == 1 && !QFileInfo::exists(typed.constFirst())) {
            const QFileInfo withExtension(typed.constFirst() + defaultExtension_);
            if (withExtension.isFile()) {
                withExtension_ = withExtension.absoluteFilePath();
                QDialog::accept();
                return;
            }
        }
        withExtension_.clear();
        QFileDialog::accept();
    }

private:
    QString defaultExtension_;
    QString withExtension_;
};

bool runDialog(QFileDialog& dialog, const std::string& filter)
{
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(nameFilters(filter));
    return dialog.exec() == QDialog::Accepted;
}

// Shows folders and the files that may be run; on this system programs carry no ".exe".
class ProgramsOnly : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || (info.isFile() && info.isExecutable());
    }
};

// The dialog that asked for a picker: the modal one open now, else the main window.
QWidget* pickerOwner(QWidget* mainWindow)
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : mainWindow;
}

std::optional<std::string> nameOf(const QString& picked)
{
    if (picked.isEmpty())
        return std::nullopt;
    return fromQ(picked);
}

} // namespace

std::optional<std::string> QtPrompter::saveFileName(const std::string& title, const std::string& filter,
                                                    const std::string& initialFolder, const std::string& initialName)
{
    QFileDialog dialog(mainWindow_, toQ(title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!initialFolder.empty())
        dialog.setDirectory(toQ(initialFolder));
    if (!initialName.empty())
        dialog.selectFile(toQ(initialName));
    if (!runDialog(dialog, filter))
        return std::nullopt;
    return nameOf(dialog.selectedFiles().value(0));
}

std::optional<std::string> QtPrompter::openFileName(const std::string& title, const std::string& filter,
                                                    const std::string& initialFolder,
                                                    const std::string& defaultExtension)
{
    OpenDialog dialog(mainWindow_, toQ(title), toQ(defaultExtension));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!initialFolder.empty())
        dialog.setDirectory(toQ(initialFolder));
    if (!runDialog(dialog, filter))
        return std::nullopt;
    return nameOf(dialog.picked());
}

std::optional<std::string> QtPrompter::programFileName(const std::string& filter, const std::string& current)
{
    QFileDialog dialog(pickerOwner(mainWindow_));
    // Filtering by the executable bit needs a proxy model, which only Qt's own dialog takes.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(toQ(filter));
    dialog.setProxyModel(new ProgramsOnly(&dialog));
    const QFileInfo start(toQ(current));
    if (!current.empty() && start.absoluteDir().exists()) {
        dialog.setDirectory(start.absoluteDir());
        if (start.isFile())
            dialog.selectFile(start.fileName());
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return nameOf(dialog.selectedFiles().value(0));
}

std::optional<std::string> QtPrompter::folderName(const std::string& title, const std::string& current)
{
    return nameOf(QFileDialog::getExistingDirectory(pickerOwner(mainWindow_), toQ(title), toQ(current)));
}

} // namespace vt
