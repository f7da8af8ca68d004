/*
 * Switches the application to Qt's Fusion style when Qt can create it.
 */
#include "app/QtDesktop.h"

#include <QApplication>
#include <QStyleFactory>

namespace vt {

void SetApplicationStyle()
{
    if (QStyle* style = QStyleFactory::create("Fusion"))
        QApplication::setStyle(style);
}

} // namespace vt
