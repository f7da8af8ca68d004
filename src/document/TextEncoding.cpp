/*
 * Folds text to lower case, finds word boundaries and converts between UTF-8 and the document's
 * encoding. For the code pages, folding and word tests go through 256-entry tables made on first
 * use, one byte in and one result out; UTF-8 is decoded a character at a time with nextUtf8. A
 * UTF-8 letter may change its length when folded, so FoldedText keeps shifts that lead a folded
 * position back to the text. CaseFolder folds the same way piece by piece, each call resuming at
 * the place_ the one before it left.
 */
#include "document/TextEncoding.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace vt {

namespace {

struct CasePair {
    char32_t upper;
    char32_t lower;
};
// Both ends belong to the range. The binary search in isWordCharacter needs the ranges ascending
// and not overlapping.
struct CodeRange {
    char32_t first;
    char32_t last;
};

#include "document/UnicodeTables.inc"

// The lower case of a character in two steps: the block of 256 code points, then the entry.
// Only the few blocks that hold a capital letter have a table.
class LowerCaseTable {
public:
    LowerCaseTable()
    {
        // The last pair must hold the highest capital: everything from limit_ up is returned as it
        // is, without a look at index_.
        limit_ = (std::end(kLowerCase) - 1)->upper + 1;
        index_.assign(std::size_t(limit_ >> 8) + 1, 0);
        for (const CasePair& pair : kLowerCase) {
            // 0 means that the block has no table, so the stored numbers are one above the
            // position in blocks_. A pair for U+0410 goes to block 4, entry 0x10.
            std::uint16_t& block = index_[pair.upper >> 8];
            if (block == 0) {
                blocks_.emplace_back();
                block = std::uint16_t(blocks_.size());
                // A new block starts by mapping each character to itself, so those without a pair
                // come back unchanged.
                const char32_t base = pair.upper & ~char32_t(0xFF);
                for (char32_t k = 0; k < 256; ++k)
                    blocks_.back()[k] = base + k;
            }
            blocks_[block - 1u][pair.upper & 0xFF] = pair.lower;
        }
    }
    char32_t operator()(char32_t c) const
    {
        if (c >= limit_)
            return c;
        const std::uint16_t block = index_[c >> 8];
        return block ? blocks_[block - 1u][c & 0xFF] : c;
    }

private:
    char32_t limit_ = 0;
    std::vector<std::uint16_t> index_;
    std::vector<std::array<char32_t, 256>> blocks_;
};

const LowerCaseTable& lowerCase()
{
    static const LowerCaseTable table;
    return table;
}

CodePage codePageOf(TextEncoding encoding)
{
    // UTF-8 would come out as Windows-1251 here, so callers must deal with it first; the same
    // holds for foldTable and wordBytes.
    return encoding == TextEncoding::Dos866 ? CodePage::Dos866 : CodePage::Windows1251;
}

using ByteTable = std::array<unsigned char, 256>;

ByteTable makeFoldTable(CodePage page)
{
    const CodePageTable& chars = codePageTable(page);
    const LowerCaseTable& lower = lowerCase();
    ByteTable fold{};
    for (int b = 0; b < 256; ++b) {
        fold[std::size_t(b)] = static_cast<unsigned char>(b);
        const char32_t small = lower(chars[std::size_t(b)]);
        if (small == chars[std::size_t(b)])
            continue;
        // A capital whose lower case the page lacks keeps its own byte. In Windows-1251 byte 0xC0
        // is U+0410 and its lower case U+0430 stands at 0xE0, so 0xC0 folds to 0xE0.
        const auto it = std::find(chars.begin(), chars.end(), small);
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

using WordBytes = std::array<bool, 256>;

WordBytes makeWordBytes(CodePage page)
{
    const CodePageTable& chars = codePageTable(page);
    WordBytes word{};
    for (std::size_t b = 0; b < 256; ++b)
        word[b] = isWordCharacter(chars[b]);
    return word;
}

const WordBytes& wordBytes(TextEncoding encoding)
{
    static const WordBytes win = makeWordBytes(CodePage::Windows1251);
    static const WordBytes dos = makeWordBytes(CodePage::Dos866);
    return encoding == TextEncoding::Dos866 ? dos : win;
}

std::size_t utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

void writeUtf8(char* out, char32_t c, std::size_t length)
{
    if (length == 1) {
        out[0] = char(c);
        return;
    }
    for (std::size_t k = length - 1; k > 0; --k) {
        out[k] = char(0x80 | (c & 0x3F));
        c >>= 6;
    }
    // 0xF00 shifted by the length leaves the mark of the first byte in the low eight bits: 0xC0,
    // 0xE0 or 0xF0 for 2, 3 or 4. U+0430 in two bytes gives 0x80 | 0x30 = 0xB0 last and 0xC0 |
    // 0x10 = 0xD0 first.
    out[0] = char((0xF00 >> length) | c);
}

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// Eight bytes at once, when all of them are ASCII: A to Z in lower case. The bulk of any
// source is ASCII, and this is several times faster than a byte at a time.
bool foldAsciiWord(const char* in, char* out)
{
    std::uint64_t word;
    std::memcpy(&word, in, 8);
    // out is left untouched here, so a caller folding in place can still go on byte by byte.
    if (word & kHighBits)
        return false;
    // Bytes below 0x80 plus these stay below 0x100, so no sum carries into its neighbour.
    const std::uint64_t fromA = word + kOnes * (0x80 - 'A');
    // The high bit of fromA marks bytes from A up, that of pastZ the bytes beyond Z: Z gives 0x5A
    // + 0x25 = 0x7F, the next character 0x80. Moved down by two, the bit is 0x20, the distance
    // from A to a.
    const std::uint64_t pastZ = word + kOnes * (0x80 - 'Z' - 1);
    word |= ((fromA & ~pastZ) & kHighBits) >> 2;
    std::memcpy(out, &word, 8);
    return true;
}

FoldedText foldUtf8(std::string_view text)
{
    FoldedText folded;
    std::string& out = folded.bytes;
    out.assign(text);
    const LowerCaseTable& lower = lowerCase();
    // In place while every letter keeps its length (all but a handful do); from the first
    // one that does not, the rest is written anew behind it.
    std::size_t i = 0;
    for (; i < text.size();) {
        if (i + 8 <= text.size() && foldAsciiWord(text.data() + i, out.data() + i)) {
            i += 8;
            continue;
        }
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if (unsigned(b - 'A') < 26u)
                out[i] = char(b + 0x20);
            ++i;
            continue;
        }
        const auto [c, len] = nextUtf8(text, i);
        const char32_t small = c == kNotUtf8 ? c : lower(c);
        if (small != c) {
            // i stays on this letter, and the second loop takes it up again with room for its new
            // length.
            if (utf8Length(small) != len)
                break;
            writeUtf8(&out[i], small, len);
        }
        i += len;
    }
    if (i == text.size())
        return folded;
    // Drops the unfolded rest of the copy; what stands before i has the same positions as in text.
    out.resize(i);
    for (; i < text.size();) {
        const auto [c, len] = nextUtf8(text, i);
        if (c == kNotUtf8) {
            out += text[i++];
            continue;
        }
        const char32_t small = lower(c);
        const std::size_t smallLen = utf8Length(small);
        const std::size_t at = out.size();
        out.resize(at + smallLen);
        writeUtf8(&out[at], small, smallLen);
        i += len;
        // The shift holds from behind the letter on. With no shift before it, a three-byte capital
        // at 10 with a one-byte lower case gives at 11 and shift 13 - 11 = 2. It is the whole
        // difference so far, so a lookup needs just the latest entry.
        if (smallLen != len)
            folded.shifts.push_back({out.size(), std::ptrdiff_t(i) - std::ptrdiff_t(out.size())});
    }
    return folded;
}

// The character that ends at pos: its first byte and the character (kNotUtf8 for a byte
// that ends no valid sequence).
std::pair<std::size_t, char32_t> utf8Before(std::string_view s, std::size_t pos)
{
    // pos must be at least 1. The walk goes back over continuation bytes, at most to the fourth
    // byte before pos, as a UTF-8 character has no more than four.
    std::size_t start = pos - 1;
    while (start > 0 && pos - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80)
        --start;
    const auto [c, len] = nextUtf8(s, start);
    // The sequence must end exactly at pos. With the letter a and a stray 0x80 behind it, the walk
    // reaches the a, which ends one byte too early, so 0x80 is returned as a byte of its own.
    if (start + len == pos)
        return {start, c};
    return {pos - 1, kNotUtf8};
}

} // namespace

std::size_t FoldedText::textPosition(std::size_t folded) const
{
    // Finds the last shift that begins at or before folded, which needs shifts in ascending order.
    // With one shift of 2 at 11, position 10 stays 10 and 11 becomes 13.
    const auto after = std::upper_bound(shifts.begin(), shifts.end(), folded,
                                        [](std::size_t pos, const Shift& s) { return pos < s.at; });
    return after == shifts.begin() ? folded : std::size_t(std::ptrdiff_t(folded) + (after - 1)->shift);
}

FoldedText foldCaseMapped(std::string_view text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return foldUtf8(text);
    // In a code page one byte folds to one byte, so shifts stays empty and positions agree with
    // the text.
    FoldedText folded;
    std::string& out = folded.bytes;
    out.assign(text);
    const ByteTable& fold = foldTable(encoding);
    for (std::size_t i = 0; i < out.size();) {
        if (i + 8 <= out.size() && foldAsciiWord(out.data() + i, out.data() + i)) {
            i += 8;
            continue;
        }
        out[i] = char(fold[static_cast<unsigned char>(out[i])]);
        ++i;
    }
    return folded;
}

// Appends the next piece to out, adds its shifts and moves place_ behind it. In UTF-8 a piece may
// run up to seven bytes past the number asked for, because a character, or a step of eight ASCII
// bytes, is not split.
void CaseFolder::fold(std::size_t bytes, std::string& out, std::vector<FoldedText::Shift>& shifts)
{
    const std::string_view text = text_;
    std::size_t i = place_.text;
    std::size_t folded = place_.folded;
    const std::size_t base = out.size();
    if (encoding_ != TextEncoding::Utf8) {
        const std::size_t n = std::min(bytes, text.size() - i);
        out.append(text.data() + i, n);
        char* const to = out.data() + base;
        const ByteTable& table = foldTable(encoding_);
        std::size_t k = 0;
        for (; k + 8 <= n; k += 8)
            if (!foldAsciiWord(to + k, to + k))
                for (std::size_t j = k; j < k + 8; ++j)
                    to[j] = char(table[static_cast<unsigned char>(to[j])]);
        for (; k < n; ++k)
            to[k] = char(table[static_cast<unsigned char>(to[k])]);
        place_ = {i + n, folded + n};
        return;
    }
    // As foldCaseMapped folds: in place over a copy while every letter keeps its length (all
    // but a handful do), and from the first one that does not on, written anew behind it into
    // room for the piece and one step more (eight ASCII bytes or a character of at most four).
    // No character folds to more than twice its length.
    bytes = std::min(bytes, 2 * (text.size() - i));
    const std::size_t copied = std::min(bytes + 3, text.size() - i);  // the last character whole
    out.append(text.data() + i, copied);
    if (copied < bytes + 8)
        out.resize(base + bytes + 8);
    char* const to = out.data() + base;
    const LowerCaseTable& lower = lowerCase();
    const std::size_t stop = std::min(bytes, text.size() - i);
    std::size_t k = 0;
    while (k < stop) {
        if (k + 8 <= copied && foldAsciiWord(to + k, to + k)) {
            k += 8;
            continue;
        }
        const auto b = static_cast<unsigned char>(to[k]);
        if (b < 0x80) {
            if (unsigned(b - 'A') < 26u)
                to[k] = char(b + 0x20);
            ++k;
            continue;
        }
        const auto [c, len] = nextUtf8(text, i + k);
        const char32_t small = c == kNotUtf8 ? c : lower(c);
        if (small != c) {
            if (utf8Length(small) != len)
                break;
            writeUtf8(to + k, small, len);
        }
        k += len;
    }
    // So far as many bytes were written as read. Unless a letter changed its length, the piece or
    // the text is finished and the next loop does not run.
    i += k;
    std::size_t written = k;
    while (written < bytes && i < text.size()) {
        // written is below bytes here, so eight more still end inside the bytes + 8 of room made
        // above.
        if (i + 8 <= text.size() && foldAsciiWord(text.data() + i, to + written)) {
            i += 8;
            written += 8;
            continue;
        }
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            to[written++] = char(unsigned(b - 'A') < 26u ? b + 0x20 : b);
            ++i;
            continue;
        }
        const auto [c, len] = nextUtf8(text, i);
        if (c == kNotUtf8) {
            to[written++] = text[i++];
            continue;
        }
        const char32_t small = lower(c);
        if (small == c) {
            std::memcpy(to + written, text.data() + i, len);
            written += len;
            i += len;
            continue;
        }
        const std::size_t smallLen = utf8Length(small);
        writeUtf8(to + written, small, smallLen);
        written += smallLen;
        i += len;
        // Positions count from the start of the whole folded text, not of out, so they hold across
        // pieces. If earlier pieces left the text 2 bytes ahead, another three-byte letter folded
        // to one byte makes the shift 4.
        if (smallLen != len)
            shifts.push_back({folded + written, std::ptrdiff_t(i) - std::ptrdiff_t(folded + written)});
    }
    // Cuts off the room that was not used, or the tail copied beyond the last folded character.
    out.resize(base + written);
    place_ = {i, folded + written};
}

std::string foldCase(std::string_view text, TextEncoding encoding)
{
    return foldCaseMapped(text, encoding).bytes;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b, TextEncoding encoding)
{
    return foldCase(a, encoding) == foldCase(b, encoding);
}

bool isWordCharacter(char32_t c)
{
    // c | 0x20 brings A to Z onto a to z, while the neighbours 0x40 and 0x5B become 0x60 and 0x7B,
    // just outside the letters.
    if (c < 0x80)
        return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '_';
    // Finds the first range that begins beyond c; only the one before it can hold c.
    const auto after = std::upper_bound(std::begin(kWordCharacters), std::end(kWordCharacters), c,
                                        [](char32_t x, const CodeRange& r) { return x < r.first; });
    return after != std::begin(kWordCharacters) && c <= (after - 1)->last;
}

bool wordCharacterBefore(std::string_view text, std::size_t pos, TextEncoding encoding)
{
    // The test for 0 also ends the walk of wordStart at the start of the text.
    if (pos == 0 || pos > text.size())
        return false;
    if (encoding != TextEncoding::Utf8)
        return wordBytes(encoding)[static_cast<unsigned char>(text[pos - 1])];
    const char32_t c = utf8Before(text, pos).second;
    // A byte that belongs to no valid UTF-8 is not a word character, so a word ends at it.
    return c != kNotUtf8 && isWordCharacter(c);
}

bool wordCharacterAt(std::string_view text, std::size_t pos, TextEncoding encoding)
{
    if (pos >= text.size())
        return false;
    if (encoding != TextEncoding::Utf8)
        return wordBytes(encoding)[static_cast<unsigned char>(text[pos])];
    const char32_t c = nextUtf8(text, pos).first;
    return c != kNotUtf8 && isWordCharacter(c);
}

std::size_t wordStart(std::string_view text, std::size_t pos, TextEncoding encoding)
{
    pos = std::min(pos, text.size());
    // Steps back by whole characters, so from a character boundary the result is one too. With no
    // word character before pos, pos itself comes back.
    while (wordCharacterBefore(text, pos, encoding))
        pos = encoding == TextEncoding::Utf8 ? utf8Before(text, pos).first : pos - 1;
    return pos;
}

std::size_t wordEnd(std::string_view text, std::size_t pos, TextEncoding encoding)
{
    pos = std::min(pos, text.size());
    while (wordCharacterAt(text, pos, encoding))
        pos += encoding == TextEncoding::Utf8 ? nextUtf8(text, pos).second : 1;
    return pos;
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
        // ASCII takes its own value as the index and needs no search; the comparison below still
        // checks that the page has the character there.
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
    // With a substitute, encode has no path that returns nullopt, so there is a value to take.
    return *encode(utf8, encoding, substitute);
}

std::string decodeFromDocument(std::string_view bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return std::string(bytes);
    return decodeCodePage(bytes, codePageOf(encoding));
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
        // Bytes that are no valid UTF-8 are reported as U+FFFD, the replacement character.
        appendUtf8(character, c == kNotUtf8 ? char32_t(0xFFFD) : c);
        // Lists a lost character once, where it first appears. A plain byte search is enough, as
        // one whole UTF-8 character cannot match inside another.
        if (lost.find(character) == std::string::npos)
            lost += character;
    }
    return lost;
}

} // namespace vt
