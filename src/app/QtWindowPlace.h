#pragma once
// The main window's size and place as the settings steps read and set them: the stored
// geometry, Window > Defaults, maximizing, and fitting a stored place into the screen.

#include "settings/SettingsPorts.h"

#include <functional>

class QWidget;

namespace vt {

class QtWindowPlace : public WindowSettingsPort {
public:
    // defaultPanels gives the panels their default sizes as part of Window > Defaults.
    QtWindowPlace(QWidget& window, std::function<void()> defaultPanels)
        : window_(window), defaultPanels_(std::move(defaultPanels))
    {
    }

    WindowRect windowRect() const override;
    void setWindowLeft(int left) override;
    void setWindowTop(int top) override;
    void setWindowWidth(int width) override;
    void setWindowHeight(int height) override;
    void windowDefaults() override;
    void maximizeWindow() override;
    bool windowMaximized() const override;
    int screenWidth() const override;
    int screenHeight() const override;

    // A stored size larger than the screen (32767 from a damaged store, another monitor)
    // would put the title bar and the edges out of reach: the window is made to fit the
    // screen's free area, and a place that fits stays as it was.
    void fitIntoScreen();
    // Max <-> Min: a maximized or minimized window becomes normal, a normal one maximized.
    void toggleMaximized();

private:
    QWidget& window_;
    std::function<void()> defaultPanels_;
};

} // namespace vt
