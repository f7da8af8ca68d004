/*
 * Writes the items and facts of a line as records in one byte string, and reads their texts back;
 * text() must mirror appendText() exactly, since records have no separators.
 */
#include "outline/LineRules.h"

namespace vt {

void LineItems::add(Category category, std::string_view name, std::string_view kind, std::uint8_t depth,
                    ItemRole role)
{
    std::uint16_t& n = counts_[static_cast<std::size_t>(category)];
    // An item over the limit leaves no trace: neither the bytes nor crossLine_ change.
    if (n >= kMaxPerCategory)
        return;
    ++n;
    if (role != ItemRole::Plain)
        crossLine_ = true;
    // Any nonzero depth is stored as 1. A CodeLabel (role 1) at depth 0 gives category | 8.
    packed_ += static_cast<char>(static_cast<unsigned>(category) | (static_cast<unsigned>(role) << kRoleShift)
                                 | ((depth ? 1u : 0u) << kDepthShift));
    appendText(kind);
    appendText(name);
}

void LineItems::addFact(NameFact fact, std::string_view name)
{
    crossLine_ = true;
    packed_ += static_cast<char>(kFactCategory | (static_cast<unsigned>(fact) << kRoleShift));
    // An empty kind still writes its zero length byte, because readers expect two texts after
    // every header.
    appendText({});
    appendText(name);
}

// The length in 7-bit groups, low first, the high bit set on all but the last; then the text.
void LineItems::appendText(std::string_view text)
{
    std::size_t n = text.size();
    // A length of 200 becomes 0xC8, 0x01.
    while (n >= 0x80) {
        packed_ += static_cast<char>(0x80 | (n & 0x7F));
        n >>= 7;
    }
    packed_ += static_cast<char>(n);
    packed_.append(text);
}

// Expects at on a length byte and moves it past the text; the view lasts until packed_ changes.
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
