#pragma once
// Small operations on text as bytes.

#include <string_view>

namespace vt {

// text without the spaces and tabs at its ends; no other character counts as blank.
constexpr std::string_view TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace vt
