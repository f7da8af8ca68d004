/*
 * Finds the macro definition around a source line by reading the text from its top, carrying one
 * name and one flag. An opening directive sets both, a closing one clears the flag, and the flag
 * decides at the end whether the name is returned. The scan goes no further than the asked line,
 * so a definition that is never closed still counts.
 */
#include "debugger/SourceMacros.h"

#include "platform/AsciiCase.h"

namespace vt {

namespace {

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The first word of a line and the rest after it.
std::string_view firstWord(std::string_view line, std::string_view* rest)
{
    std::size_t end = 0;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != ',' && line[end] != ';')
        ++end;
    if (rest)
        *rest = trimmed(line.substr(end));
    return line.substr(0, end);
}

} // namespace

std::string MacroAtLine(std::string_view source, int line)
{
    std::string name;
    bool inside = false;
    int number = 0;
    std::size_t start = 0;
    while (start <= source.size()) {
        const std::size_t end = std::min(source.find('\n', start), source.size());
        ++number;
        if (number > line)
            break;
        std::string_view rest;
        const std::string_view word = firstWord(trimmed(source.substr(start, end - start)), &rest);
        if (iequals(word, "%macro") || iequals(word, "%imacro") || iequals(word, ".macro")) {
            name = std::string(firstWord(rest, nullptr));
            inside = number < line;
        } else if (iequals(word, "%endmacro") || iequals(word, "%endm") || iequals(word, ".endm") || iequals(word, ".endmacro")) {
            inside = false;
            if (number == line)
                return {};
        }
        if (end == source.size())
            break;
        start = end + 1;
    }
    return inside ? name : std::string();
}

} // namespace vt
