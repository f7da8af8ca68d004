#pragma once
// Runs a check on the first modal dialog of one type once it is shown, from a timer that also
// fires inside the dialog's own event loop; the dialog is closed afterwards in any case (as
// Cancel does), so a failed check cannot leave a test waiting.

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

namespace vt::test {

template <class Dialog> class WhenModalOpen {
public:
    explicit WhenModalOpen(std::function<void(Dialog&)> inside) : inside_(std::move(inside))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            timer_.stop();
            opened_ = true;
            inside_(*dialog);
            if (dialog->isVisible())
                static_cast<QDialog*>(dialog)->reject();
        });
        timer_.start(5);
    }
    bool opened() const { return opened_; }
    // Waits until the watch has looked once more: a dialog opened by then, also from a posted
    // event, has been seen. For the checks that none opens.
    bool lookedAgain()
    {
        QSignalSpy looked(&timer_, &QTimer::timeout);
        return looked.wait(5000);
    }

private:
    std::function<void(Dialog&)> inside_;
    QTimer timer_;
    bool opened_ = false;
};

} // namespace vt::test
