#include "platform/DesktopEntry.h"

namespace vt {

std::string ExecArgument(const std::string& path)
{
    std::string quoted = "\"";
    for (const char c : path) {
        switch (c) {
        case '"':
        case '`':
        case '$':
            // The backslash of the quoting, escaped once more as a string value.
            quoted += "\\\\";
            quoted += c;
            break;
        case '\\': quoted += "\\\\\\\\"; break;
        case '%': quoted += "%%"; break;
        case '\n': quoted += "\\n"; break;
        case '\t': quoted += "\\t"; break;
        case '\r': quoted += "\\r"; break;
        default: quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

std::string ExecLine(const std::string& executable)
{
    // GLib looks for the program named by the first word before it reads "%%" as "%", so a
    // path with a '%' would count as missing and the entry be ignored; env, found by every
    // desktop, takes the path as its argument instead.
    const std::string program = ExecArgument(executable);
    return (executable.find('%') == std::string::npos ? program : "env " + program) + " %f";
}

std::string AssociationDesktopEntry(const std::string& executable, const std::string& mimeType)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Veltrano\n"
           "GenericName=Assembler Editor\n"
           "Comment=Edit, build and run assembly-language programs\n"
           "Icon=org.veltrano.Veltrano\n"
           "Exec="
           + ExecLine(executable)
           + "\n"
             "Terminal=false\n"
             "NoDisplay=true\n"
             "MimeType="
           + mimeType + ";\n";
}

std::string MimeTypePackage(const std::string& mimeType, const std::string& extension)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\""
           + mimeType
           + "\">\n"
             "    <comment>Assembler source</comment>\n"
             "    <sub-class-of type=\"text/plain\"/>\n"
             "    <icon name=\"org.veltrano.Veltrano-asm\"/>\n"
             "    <glob pattern=\"*."
           + extension
           + "\"/>\n"
             "  </mime-type>\n"
             "</mime-info>\n";
}

} // namespace vt
