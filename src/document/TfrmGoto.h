#pragma once
// Go to Line: a small borderless popup whose every change of text moves the caret. Enter,
// Esc and Ctrl+G close it; the caret stays where the last change put it.

#include "document/GotoLine.h"
#include "ui/TfrmDialog.h"

class QLineEdit;

namespace vt {

class TfrmGoto : public TfrmDialog {
public:
    TfrmGoto(GotoLineTarget& target, DialogServices services = {}, QWidget* parent = nullptr);

protected:
    // The popup sees the keys before its edit box.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void edit1Change(const QString& text);

    GotoLineTarget& target_;
    QLineEdit* edit1_ = nullptr;
};

} // namespace vt
