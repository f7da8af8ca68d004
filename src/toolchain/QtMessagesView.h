#pragma once
// The list view lbLog of the messages panel. With its focus, Ctrl+A and Ctrl+C belong to it:
// it takes them before the main window's Edit commands (which go to the editor) and selects
// all its rows or asks for the selected ones to be copied. A row the program chooses (F4, a
// jump) is selected alone, whatever keys are held while it chooses.

#include <QListView>

namespace vt {

class QtMessagesView : public QListView {
    Q_OBJECT

public:
    explicit QtMessagesView(QWidget* parent = nullptr);

signals:
    // The copy key: the panel puts the selected rows on the clipboard.
    void copyRequested();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
};

} // namespace vt
