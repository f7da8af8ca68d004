#include "document/TextEncoding.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vt {

namespace {

// Lower case of the letters a code page 1251 or 866 document or a UTF-8 document of Cyrillic
// text can hold; every other character is its own lower case.
char32_t lowerOf(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    // The historic and national letters (Ґ, Ѣ, Ҝ ...) come in pairs, capital first.
    if (((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)) && (c % 2) == 0)
        return c + 1;
    return c;
}

bool isLetter(char32_t c)
{
    return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x400 && c <= 0x481)
        || (c >= 0x48A && c <= 0x4FF);
}

CodePage codePageOf(TextEncoding encoding)
{
    return encoding == TextEncoding::Dos866 ? CodePage::Dos866 : CodePage::Windows1251;
}

using ByteTable = std::array<unsigned char, 256>;

ByteTable makeFoldTable(CodePage page)
{
    const CodePageTable& chars = codePageTable(page);
    ByteTable fold{};
    for (int b = 0; b < 256; ++b) {
        fold[std::size_t(b)] = static_cast<unsigned char>(b);
        const char32_t lower = lowerOf(chars[std::size_t(b)]);
        if (lower == chars[std::size_t(b)])
            continue;
        const auto it = std::find(chars.begin(), chars.end(), lower);
        if (it != chars.end())
            fold[std::size_t(b)] = static_cast<unsigned char>(it - chars.begin());
    }
    return fold;
}

const ByteTable& foldTable(TextEncoding encoding)
{
    static const ByteTable win = makeFoldTable(CodePage::Windows1251);
    static const ByteTable dos = makeFoldTable(CodePage::Dos866);
    return encoding == TextEncoding::Dos866 ? dos : win;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void foldUtf8(std::string& s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            if (b >= 'A' && b <= 'Z')
                s[i] = char(b + 0x20);
            ++i;
            continue;
        }
        const auto [c, len] = nextUtf8(s, i);
        // Every letter lowerOf changes lies in U+00C0..U+04BF and keeps its two-byte length.
        if (len == 2) {
            const char32_t lower = lowerOf(c);
            if (lower != c) {
                s[i] = char(0xC0 | (lower >> 6));
                s[i + 1] = char(0x80 | (lower & 0x3F));
            }
        }
        i += len;
    }
}

} // namespace

std::string foldCase(std::string_view text, TextEncoding encoding)
{
    std::string out(text);
    if (encoding == TextEncoding::Utf8) {
        foldUtf8(out);
        return out;
    }
    const ByteTable& fold = foldTable(encoding);
    for (char& c : out)
        c = char(fold[static_cast<unsigned char>(c)]);
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b, TextEncoding encoding)
{
    return a.size() == b.size() && foldCase(a, encoding) == foldCase(b, encoding);
}

bool isWordByte(unsigned char byte, TextEncoding encoding)
{
    if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte == '_')
        return true;
    if (byte < 0x80)
        return false;
    if (encoding == TextEncoding::Utf8)
        return true;
    return isLetter(codePageTable(codePageOf(encoding))[byte]);
}

namespace {

std::optional<std::string> encode(std::string_view utf8, TextEncoding encoding, std::optional<char> substitute)
{
    if (encoding == TextEncoding::Utf8)
        return std::string(utf8);
    const CodePageTable& chars = codePageTable(codePageOf(encoding));
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto [c, len] = nextUtf8(utf8, i);
        i += len;
        const auto it = c < 0x80 ? chars.begin() + c : std::find(chars.begin(), chars.end(), c);
        if (it != chars.end() && *it == c)
            out += char(it - chars.begin());
        else if (substitute)
            out += *substitute;
        else
            return std::nullopt;
    }
    return out;
}

} // namespace

std::optional<std::string> encodeForDocument(std::string_view utf8, TextEncoding encoding)
{
    return encode(utf8, encoding, std::nullopt);
}

std::string encodeForDocument(std::string_view utf8, TextEncoding encoding, char substitute)
{
    return *encode(utf8, encoding, substitute);
}

std::string decodeFromDocument(std::string_view bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return std::string(bytes);
    const CodePageTable& chars = codePageTable(codePageOf(encoding));
    std::string out;
    out.reserve(bytes.size());
    for (const char b : bytes)
        appendUtf8(out, chars[static_cast<unsigned char>(b)]);
    return out;
}

std::string unencodableCharacters(std::string_view utf8, TextEncoding encoding)
{
    std::string lost;
    if (encoding == TextEncoding::Utf8)
        return lost;
    const CodePageTable& chars = codePageTable(codePageOf(encoding));
    for (std::size_t i = 0; i < utf8.size();) {
        const auto [c, len] = nextUtf8(utf8, i);
        i += len;
        if (c < 0x80 || std::find(chars.begin(), chars.end(), c) != chars.end())
            continue;
        std::string character;
        appendUtf8(character, c == kNotUtf8 ? char32_t(0xFFFD) : c);
        if (lost.find(character) == std::string::npos)
            lost += character;
    }
    return lost;
}

bool isValidUtf8(std::string_view bytes) { return firstNonUtf8(bytes) == std::string_view::npos; }

std::size_t firstNonUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        // Runs of ASCII, the bulk of any source, eight bytes at a time.
        while (i + 8 <= bytes.size()) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            if (word & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= bytes.size())
            break;
        const auto [c, len] = nextUtf8(bytes, i);
        if (c == kNotUtf8)
            return i;
        i += len;
    }
    return std::string_view::npos;
}

} // namespace vt
