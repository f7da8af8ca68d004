/*
 * Waits for a descriptor or a time limit in a local event loop, with this object as event filter
 * on the whole application for just that time. The filter swallows user input and turns Shift+F10
 * and a close of the main window into the callbacks set beforehand.
 */
#include "platform/qt/QtChildWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace vt {

void QtChildWait::waitReadable(int fd, int timeoutMs)
{
    // With neither a descriptor nor a time limit nothing would ever end the loop.
    if (fd < 0 && timeoutMs < 0)
        return;
    QEventLoop loop;
    std::unique_ptr<QSocketNotifier> notifier;
    if (fd >= 0) {
        notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    }
    QTimer timer;
    if (timeoutMs >= 0) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(timeoutMs);
    }
    QCoreApplication::instance()->installEventFilter(this);
    loop.exec();
    // Runs with the filter still installed, so input queued during the wait is dropped here and
    // does not reach the windows afterwards.
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(this);
}

bool QtChildWait::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat is left out so that holding the key resets once.
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier && !key->isAutoRepeat() && onReset_)
            onReset_();
        return true;
    }
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Drop:
        return true;
    case QEvent::Close: {
        // The window system's request reaches the native window first, close() the widget.
        const bool mainWindow = closeWindow_
                                && (watched == closeWindow_
                                    || (closeWindow_->windowHandle() && watched == closeWindow_->windowHandle()));
        // A close event starts out accepted, so returning true alone would let the window close;
        // ignore() refuses it.
        event->ignore();
        if (mainWindow && onClose_)
            onClose_();
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace vt
