#include "app/QtDesktop.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

namespace vt {

namespace {

// Fusion, with menus that scroll when they are taller than the screen (the Language menu
// lists every file of the folder, the Tools menu every tool): Fusion itself lays such a menu
// out in columns that run off the screen, out of reach.
class ScrollingMenusStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Menu_Scrollable)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void SetApplicationStyle()
{
    if (QStyle* style = QStyleFactory::create("Fusion"))
        QApplication::setStyle(new ScrollingMenusStyle(style));
}

} // namespace vt
