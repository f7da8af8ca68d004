/*
 * Scans gdb's value text with a moving index and builds numbers from it, and writes vector bytes
 * back out as lanes. The small readers advance the index only past what they recognised, so a
 * caller can try one part and go on from the same place. One malformed part makes the whole result
 * empty, without partial values. VectorRegisterBytes delivers the byte order FormatVector expects,
 * low byte first.
 */
#include "debugger/GdbValueText.h"

#include "platform/AsciiCase.h"

#include <charconv>
#include <cstring>

namespace vt {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

void skipBlanks(std::string_view text, std::size_t& at)
{
    while (at < text.size() && isBlank(text[at]))
        ++at;
}

// A hexadecimal number "0x..." at at (up to 16 digits); advances past it.
std::optional<std::uint64_t> hexNumber(std::string_view text, std::size_t& at)
{
    if (at + 2 > text.size() || text[at] != '0' || (text[at + 1] != 'x' && text[at + 1] != 'X'))
        return std::nullopt;
    std::size_t end = at + 2;
    std::uint64_t value = 0;
    int digits = 0;
    while (end < text.size() && hexDigit(text[end]) >= 0) {
        // Leading zeros of gdb's zero-padded form are no digits of the value.
        if (value >> 60)
            return std::nullopt;
        // The top four bits are zero here, so no digit is lost. Any number of leading zeros
        // passes, but "0x1" followed by sixteen zeros is refused.
        value = value * 16 + std::uint64_t(hexDigit(text[end]));
        ++digits;
        ++end;
    }
    if (digits == 0)
        return std::nullopt;
    at = end;
    return value;
}

// " <repeats N times>" at at: N, advancing past it; 1 when there is none.
std::optional<std::size_t> repeats(std::string_view text, std::size_t& at)
{
    // Works on a copy, so the caller's index stays put when no repeat follows.
    std::size_t p = at;
    skipBlanks(text, p);
    constexpr std::string_view open = "<repeats ";
    if (text.substr(p, open.size()) != open)
        return 1;
    p += open.size();
    std::size_t count = 0;
    const auto [end, ec] = std::from_chars(text.data() + p, text.data() + text.size(), count);
    // A broken or zero count is an error, unlike a missing repeat, which counts as 1.
    if (ec != std::errc() || count == 0)
        return std::nullopt;
    p = std::size_t(end - text.data());
    constexpr std::string_view close = " times>";
    if (text.substr(p, close.size()) != close)
        return std::nullopt;
    at = p + close.size();
    return count;
}

} // namespace

// "{0x40100b <_start+11>, 0x0 <repeats 2 times>}" gives three elements: the first with the symbol
// "_start+11", then two zeros without one.
std::optional<std::vector<PointerValue>> ParsePointerArray(std::string_view text, std::size_t limit)
{
    std::vector<PointerValue> out;
    std::size_t at = 0;
    skipBlanks(text, at);
    if (at >= text.size() || text[at] != '{')
        return std::nullopt;
    ++at;
    for (;;) {
        skipBlanks(text, at);
        // An element must follow the brace and each comma, so "{}" gives none.
        const std::optional<std::uint64_t> value = hexNumber(text, at);
        if (!value)
            return std::nullopt;
        PointerValue element{*value, {}};
        // The symbol gdb names: "<name+offset>" up to the ">" that ends the element.
        std::size_t p = at;
        skipBlanks(text, p);
        // A repeat also begins with "<" and must not be taken for a symbol; it is left for repeats
        // below.
        if (p < text.size() && text[p] == '<' && text.substr(p, 9) != "<repeats ") {
            std::size_t close = p + 1;
            // Symbols can contain ">" themselves. In "<vec<int>::at(int)+4>" the first one is
            // followed by ":" and is passed over; the closing one has a comma, a brace, a "<" or
            // the end of the text after it.
            for (; close < text.size(); ++close) {
                if (text[close] != '>')
                    continue;
                std::size_t after = close + 1;
                skipBlanks(text, after);
                if (after >= text.size() || text[after] == ',' || text[after] == '}' || text[after] == '<')
                    break;
            }
            if (close >= text.size())
                return std::nullopt;
            element.symbol = std::string(text.substr(p + 1, close - p - 1));
            at = close + 1;
        }
        const std::optional<std::size_t> times = repeats(text, at);
        if (!times)
            return std::nullopt;
        // The limit stops the copying, not the parsing: a huge repeat count takes no memory, and
        // the rest of the text is still checked.
        for (std::size_t i = 0; i < *times && out.size() < limit; ++i)
            out.push_back(element);
        skipBlanks(text, at);
        if (at < text.size() && text[at] == ',') {
            ++at;
            continue;
        }
        if (at < text.size() && text[at] == '}')
            return out;
        return std::nullopt;
    }
}

std::vector<unsigned char> VectorRegisterBytes(std::string_view text)
{
    for (const std::string_view member : {"v2_int64 = {", "v4_int64 = {", "v8_int64 = {"}) {
        const std::size_t start = text.find(member);
        if (start == std::string_view::npos)
            continue;
        // Only a member of the union's top level counts: it follows "{" or ", ".
        if (start == 0 || (text[start - 1] != '{' && text[start - 1] != ' '))
            continue;
        // The digit after "v" is the number of 8-byte lanes: "v4_int64" means 4 lanes, 32 bytes.
        const std::size_t lanes = std::size_t(member[1] - '0');
        std::vector<unsigned char> bytes;
        std::size_t at = start + member.size();
        while (bytes.size() < lanes * 8) {
            skipBlanks(text, at);
            const std::optional<std::uint64_t> value = hexNumber(text, at);
            if (!value)
                return {};
            const std::optional<std::size_t> times = repeats(text, at);
            // Checked before the bytes are written out, so a wrong count cannot blow up the
            // vector.
            if (!times || *times > lanes)
                return {};
            // Low byte first: the lane 0x0102 becomes 02 01 and six zero bytes.
            for (std::size_t i = 0; i < *times; ++i)
                for (int b = 0; b < 8; ++b)
                    bytes.push_back(static_cast<unsigned char>(*value >> (8 * b)));
            skipBlanks(text, at);
            if (at < text.size() && text[at] == ',')
                ++at;
            else if (at < text.size() && text[at] == '}')
                break;
            else
                return {};
        }
        // Catches a list that closed early and repeats that overshoot: three single lanes and then
        // four repeated in a "v4" member make 56 bytes instead of 32.
        if (bytes.size() != lanes * 8)
            return {};
        return bytes;
    }
    return {};
}

std::string FormatVector(const std::vector<unsigned char>& bytes, VectorFormat format)
{
    // Bytes per lane, indexed by the enumerators' order in VectorFormat; a new format needs its
    // entry at the same place.
    static constexpr std::size_t widths[] = {1, 2, 4, 8, 4, 8};
    const std::size_t width = widths[static_cast<int>(format)];
    std::string out;
    // A rest shorter than one lane is left out.
    for (std::size_t at = 0; at + width <= bytes.size(); at += width) {
        std::uint64_t lane = 0;
        // Put together by shifts, so the machine's own byte order does not matter: the bytes 34 12
        // give the word 1234.
        for (std::size_t b = 0; b < width; ++b)
            lane |= std::uint64_t(bytes[at + b]) << (8 * b);
        if (!out.empty())
            out += ' ';
        char text[64];
        char* end = text;
        if (format == VectorFormat::Floats) {
            float f;
            const auto bits = static_cast<std::uint32_t>(lane);
            // Copies the bits instead of converting the number: 0x3f800000 becomes 1.
            std::memcpy(&f, &bits, sizeof f);
            end = std::to_chars(text, text + sizeof text, f).ptr;
        } else if (format == VectorFormat::Doubles) {
            double d;
            std::memcpy(&d, &lane, sizeof d);
            end = std::to_chars(text, text + sizeof text, d).ptr;
        } else {
            static const char digits[] = "0123456789abcdef";
            // Counts down from the highest digit, so leading zeros are written and lanes of one
            // format have equal width.
            for (std::size_t i = width * 2; i-- > 0;)
                *end++ = digits[(lane >> (4 * i)) & 15];
        }
        // The end pointer is needed because to_chars writes no terminating zero.
        out.append(text, end);
    }
    return out;
}

std::optional<std::int64_t> ParseGdbInteger(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    std::uint64_t value = 0;
    int base = 10;
    // A bare "0x" keeps its prefix, is then read as decimal, stops at the "x" and gives none.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The number must fill the whole text: "72 'H'" gives none, as does a lone "-".
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // Read as unsigned, so the full 64-bit range passes: "0xffffffffffffffff" becomes -1.
    return negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
}

} // namespace vt
