#include "platform/win32/CmdLine.h"

namespace vt::win32 {

void CmdLineBuilder::close()
{
    std::size_t backslashes = 0;
    while (backslashes < line_.size() && line_[line_.size() - 1 - backslashes] == '\\')
        ++backslashes;
    line_.append(backslashes, '\\');
    line_ += '"';
    closedAt_ = line_.size();
    doubled_ = backslashes;
}

void CmdLineBuilder::open()
{
    if (closedAt_ == line_.size()) {
        // Go on inside the quotes just closed instead.
        line_.resize(line_.size() - 1 - doubled_);
        closedAt_ = std::string::npos;
        return;
    }
    line_ += '"';
}

void CmdLineBuilder::inQuotes(std::string_view value)
{
    for (const char c : value) {
        if (c == '%') {
            close();
            line_ += '%';
            open();
        } else if (c == '"') {
            // No Windows name holds one (a file of a Linux file system seen through Wine
            // may): cmd.exe has no form for it that every cmd.exe reads alike (Wine's takes
            // Windows' ^" for a quote that opens or closes), so it is left out; the tool then
            // finds no such file.
            continue;
        } else {
            line_ += c;
        }
    }
}

void CmdLineBuilder::word(std::string_view value)
{
    open();
    inQuotes(value);
    close();
}

std::string CmdInQuotes(std::string_view value)
{
    CmdLineBuilder b;
    b.inQuotes(value);
    return b.line();
}

std::string CmdWord(std::string_view value)
{
    CmdLineBuilder b;
    b.word(value);
    return b.line();
}

std::string ArgvCommandLine(const std::vector<std::string>& argv)
{
    std::string line;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& arg = argv[i];
        if (i)
            line += ' ';
        if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
            line += arg;
            continue;
        }
        line += '"';
        std::size_t backslashes = 0;
        for (const char c : arg) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            if (c == '"') {
                line.append(backslashes * 2 + 1, '\\');
            } else {
                line.append(backslashes, '\\');
            }
            backslashes = 0;
            line += c;
        }
        line.append(backslashes * 2, '\\');
        line += '"';
    }
    return line;
}

bool UnsafeForCmd(std::wstring_view name) { return !name.empty() && (name.front() == L'"' || name.back() == L'"'); }

} // namespace vt::win32
