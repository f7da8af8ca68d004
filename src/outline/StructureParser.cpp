#include "outline/StructureParser.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace vt {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Whether the letters of word (lower case) stand at line[at...], in either case. Letters past
// the end of the line do not match.
bool lettersAt(std::string_view line, std::size_t at, std::string_view word)
{
    if (at + word.size() > line.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower(line[at + i]) != word[i])
            return false;
    return true;
}

// The line ends of a text: next(p) is the first CR or LF at or after p, or the end of the
// text; a lone CR ends a line as LF does. The next position of each of the two is kept, so
// every byte is searched once for each.
class LineEnds {
public:
    LineEnds(const char* begin, const char* end) : end_(end), nextCr_(find(begin, '\r')), nextLf_(find(begin, '\n')) {}

    const char* next(const char* p)
    {
        if (nextLf_ < p)
            nextLf_ = find(p, '\n');
        if (nextCr_ < p)
            nextCr_ = find(p, '\r');
        return nextCr_ < nextLf_ ? nextCr_ : nextLf_;
    }

private:
    const char* find(const char* p, char c) const
    {
        const void* hit = std::memchr(p, c, static_cast<std::size_t>(end_ - p));
        return hit ? static_cast<const char*>(hit) : end_;
    }

    const char* end_;
    const char* nextCr_;
    const char* nextLf_;
};

// The walk of one line. A name is everything before the rule's character, trimmed, and
// only a one-word name is valid; so a line can give items only within its first word
// (labels) and at the first character of its second word (a label or a keyword). The walk
// ends there: what it finds is what walking the whole line would find.
void scanLine(std::string_view line, std::int32_t n, StructureTables& tables)
{
    const std::size_t size = line.size();
    std::size_t p = 0;
    while (p < size && isBlank(line[p]))
        ++p;
    // The first word. Its first character has only blanks before it: an empty name, so no
    // rule gives an item there, and a keyword rule never matches later in the word, where
    // the character before is no blank.
    const std::size_t wordStart = p;
    bool inQuotes = false;
    for (; p < size && !isBlank(line[p]); ++p) {
        const char c = line[p];
        if (c == ';')
            return;
        if (c == '\'')
            inQuotes = !inQuotes;
        else if (c == ':' && !inQuotes && p > wordStart)
            tables[Category::Labels].add(line.substr(wordStart, p - wordStart), {}, n);
    }
    const std::size_t wordEnd = p;
    while (p < size && isBlank(line[p]))
        ++p;
    // The first character of the second word, where the name is still the first word.
    if (p == size || wordEnd == wordStart || inQuotes)
        return;
    const std::string_view name = line.substr(wordStart, wordEnd - wordStart);
    switch (lower(line[p])) {
    case ':':
        tables[Category::Labels].add(name, {}, n);
        break;
    case 'd':
        if (p + 1 < size) {
            const char k = lower(line[p + 1]);
            if (k == 'b' || k == 'd' || k == 'q' || k == 't' || k == 'w') {
                const char kind[2] = {'d', k};
                tables[Category::Variables].add(name, std::string_view(kind, 2), n);
            }
        }
        break;
    case 'p':
        if (lettersAt(line, p + 1, "roc"))
            tables[Category::Procedures].add(name, {}, n);
        break;
    case 'm':
        if (lettersAt(line, p + 1, "acro"))
            tables[Category::Macroses].add(name, {}, n);
        break;
    case 's':
        if (lettersAt(line, p + 1, "truc"))
            tables[Category::Structures].add(name, {}, n);
        break;
    default:
        break;  // ";" and the apostrophe end the walk as well
    }
}

} // namespace

void TrimBlanks(std::string& text)
{
    std::size_t first = 0;
    while (first < text.size() && isBlank(text[first]))
        ++first;
    std::size_t last = text.size();
    while (last > first && isBlank(text[last - 1]))
        --last;
    text.erase(last);
    text.erase(0, first);
}

void ParseStructure(std::string_view text, StructureTables& tables)
{
    tables.clear();
    if (text.empty())
        return;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    LineEnds lineEnds(begin, end);
    const char* p = begin;
    // Line numbers are 32-bit; a text of more lines than that has no numbers for the rest.
    for (std::int64_t n = 1; n <= std::numeric_limits<std::int32_t>::max(); ++n) {
        const char* eol = lineEnds.next(p);
        scanLine(std::string_view(p, static_cast<std::size_t>(eol - p)), static_cast<std::int32_t>(n), tables);
        if (eol == end)
            break;
        p = eol + ((*eol == '\r' && eol + 1 < end && eol[1] == '\n') ? 2 : 1);
    }
}

} // namespace vt
