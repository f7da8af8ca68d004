/*
 * Reads and sets the main window's geometry through the QWidget it holds by reference, with no
 * copy of its own, so a getter shows what Qt reports at that moment. The single-value setters keep
 * the other coordinate or dimension. Resetting to defaults and fitting into the screen both settle
 * the size first, because the position is computed from it.
 */
#include "app/QtWindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vt {

WindowRect QtWindowPlace::windowRect() const { return {window_.x(), window_.y(), window_.width(), window_.height()}; }
void QtWindowPlace::setWindowLeft(int left) { window_.move(left, window_.y()); }
void QtWindowPlace::setWindowTop(int top) { window_.move(window_.x(), top); }
void QtWindowPlace::setWindowWidth(int w) { window_.resize(w, window_.height()); }
void QtWindowPlace::setWindowHeight(int h) { window_.resize(window_.width(), h); }

void QtWindowPlace::windowDefaults()
{
    // Leaves the maximized, minimized and full-screen states first, so that the size and place
    // apply to a normal window.
    window_.setWindowState(window_.windowState()
                           & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    window_.resize(640, 500);
    if (defaultPanels_)
        defaultPanels_();
    // Centred last, from the size left after the panels' turn: 640 x 500 on 1920 x 1080 gives 640,
    // 290.
    window_.move((screenWidth() - window_.width()) / 2, (screenHeight() - window_.height()) / 2);
}

void QtWindowPlace::fitIntoScreen()
{
    // The screen the stored place is on; the main screen when it is on none.
    const QScreen* s = QGuiApplication::screenAt(window_.pos());
    if (!s)
        s = QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    const int minW = window_.minimumWidth();
    const int minH = window_.minimumHeight();
    // The upper bound is never below the minimum, as std::clamp requires: 32767 on a 1920 wide
    // area becomes 1920, but a minimum of 800 on a 700 wide area stays 800.
    const int w = std::clamp(window_.width(), minW, std::max(minW, area.width()));
    const int h = std::clamp(window_.height(), minH, std::max(minH, area.height()));
    if (w != window_.width() || h != window_.height())
        window_.resize(w, h);
    // For an area from 0 to 1920 and a width of 640, a left of 3000 becomes 1280. A window wider
    // than the area starts at its left edge.
    const int left = std::clamp(window_.x(), area.left(), std::max(area.left(), area.left() + area.width() - w));
    const int top = std::clamp(window_.y(), area.top(), std::max(area.top(), area.top() + area.height() - h));
    if (left != window_.x() || top != window_.y())
        window_.move(left, top);
}

void QtWindowPlace::maximizeWindow() { window_.setWindowState(window_.windowState() | Qt::WindowMaximized); }
bool QtWindowPlace::windowMaximized() const { return window_.windowState() & Qt::WindowMaximized; }

int QtWindowPlace::screenWidth() const
{
    const QScreen* s = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int QtWindowPlace::screenHeight() const
{
    const QScreen* s = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

void QtWindowPlace::toggleMaximized()
{
    if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))
        window_.showNormal();
    else
        window_.showMaximized();
}

} // namespace vt
