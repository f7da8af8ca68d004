/*
 * Builds a QUrl from the UTF-8 link and returns whether Qt could open it.
 */
#include "platform/qt/QtShell.h"

#include "platform/qt/QtText.h"

#include <QDesktopServices>
#include <QUrl>

namespace vt {

bool QtShell::openUrl(const std::string& url) { return QDesktopServices::openUrl(QUrl(toQ(url))); }

} // namespace vt
