#pragma once
// Texts cross between the logic (bytes) and Qt (Unicode) here. File names, settings and the
// built-in texts are UTF-8.

#include <QString>

#include <string>

namespace vt {

inline QString toQ(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
inline std::string fromQ(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace vt
