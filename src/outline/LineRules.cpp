#include "outline/LineRules.h"

namespace vt {

void LineItems::add(Category category, std::string_view name, std::string_view kind)
{
    std::uint16_t& n = counts_[static_cast<std::size_t>(category)];
    if (n >= kMaxPerCategory)
        return;
    ++n;
    packed_ += static_cast<char>(category);
    appendText(kind);
    appendText(name);
}

// The length in 7-bit groups, low first, the high bit set on all but the last; then the text.
void LineItems::appendText(std::string_view text)
{
    std::size_t n = text.size();
    while (n >= 0x80) {
        packed_ += static_cast<char>(0x80 | (n & 0x7F));
        n >>= 7;
    }
    packed_ += static_cast<char>(n);
    packed_.append(text);
}

std::string_view LineItems::text(std::size_t& at) const
{
    std::size_t n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(packed_[at++]);
        n |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            break;
    }
    const std::string_view t(packed_.data() + at, n);
    at += n;
    return t;
}

} // namespace vt
