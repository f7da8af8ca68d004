#pragma once
// Turns SIGTERM (the session ending, a system shutdown) into a Qt signal on the user-interface
// thread, so the close sequence runs as it does for any other close request.

#include <QObject>

class QSocketNotifier;

namespace vt {

class TerminationSignal : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

signals:
    void terminationRequested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace vt
