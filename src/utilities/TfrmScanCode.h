#pragma once
// The scan-code window: every key pressed without Shift, Ctrl or Alt while the window is open
// and the program is the active application is listed with its name and scan code, newest
// first, and does nothing else (Enter, Esc, Tab and F1 included).
//
// The keys are caught by an event filter on the whole application, installed while the
// window is shown and the program is active, removed when the program is left and when the
// window closes.

#include "ui/TfrmDialog.h"

class QTableView;

namespace vt {

class ScanCodeModel;

class TfrmScanCode : public TfrmDialog {
    Q_OBJECT

public:
    // F1 is one of the keys it lists: the window has no help page.
    explicit TfrmScanCode(DialogServices services, QWidget* parent = nullptr);
    ~TfrmScanCode() override;

    // Whether keys are being caught now.
    bool capturing() const { return capturing_; }
    // Lists the key of a virtual-key code; a code the key table does not have adds nothing.
    void addKey(int virtualKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setCapture(bool on);

    ScanCodeModel* model_;
    QTableView* CodeList_;
    bool capturing_ = false;
};

} // namespace vt
