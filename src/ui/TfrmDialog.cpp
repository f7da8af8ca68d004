#include "ui/TfrmDialog.h"

#include <QKeyEvent>

namespace vt {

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
    QDialog::showEvent(event);
}

} // namespace vt
