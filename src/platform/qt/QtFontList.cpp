/*
 * Finds installed font families by name through Qt's font database and picks a fixed-pitch family
 * to fall back on.
 */
#include "platform/qt/QtFontList.h"

#include "platform/AsciiCase.h"
#include "platform/qt/QtText.h"

#include <QFontDatabase>
#include <QStringList>

namespace vt {

std::string QtFontList::installedFont(const std::string& name) const
{
    // The result has the database's own spelling, whatever the case of name; no match gives an
    // empty string.
    for (const QString& family : QFontDatabase::families())
        if (iequals(fromQ(family), name))
            return fromQ(family);
    return {};
}

std::string QtFontList::fixedPitchFallback() const
{
    // Liberation Mono has the metrics of "Courier New".
    const std::string liberation = installedFont("Liberation Mono");
    if (!liberation.empty())
        return liberation;
    return fromQ(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
}

} // namespace vt
