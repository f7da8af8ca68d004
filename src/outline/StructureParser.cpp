#include "outline/StructureParser.h"

#include "outline/LineSource.h"

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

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

// The walk of one line. A name is everything before the rule's character, trimmed, and
// only a one-word name is valid; so a line can give items only within its first word
// (labels) and at the first character of its second word (a label or a keyword). The walk
// ends there: what it finds is what walking the whole line would find.
// sink.add(category, name, kind) takes each item.
template <class Sink> void scanLine(std::string_view line, Sink& sink)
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
            sink.add(Category::Labels, line.substr(wordStart, p - wordStart), {});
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
        sink.add(Category::Labels, name, {});
        break;
    case 'd':
        if (p + 1 < size) {
            const char k = lower(line[p + 1]);
            if (k == 'b' || k == 'd' || k == 'q' || k == 't' || k == 'w') {
                const char kind[2] = {'d', k};
                sink.add(Category::Variables, name, std::string_view(kind, 2));
            }
        }
        break;
    case 'p':
        if (lettersAt(line, p + 1, "roc"))
            sink.add(Category::Procedures, name, {});
        break;
    case 'm':
        if (lettersAt(line, p + 1, "acro"))
            sink.add(Category::Macroses, name, {});
        break;
    case 's':
        if (lettersAt(line, p + 1, "truc"))
            sink.add(Category::Structures, name, {});
        break;
    default:
        break;  // ";" and the apostrophe end the walk as well
    }
}

// Items straight into the tables, each on line n.
struct TableSink {
    StructureTables& tables;
    std::int32_t n = 0;
    void add(Category category, std::string_view name, std::string_view kind) { tables[category].add(name, kind, n); }
};

struct ItemsSink {
    LineItems& items;
    void add(Category category, std::string_view name, std::string_view kind) { items.add(category, name, kind); }
};

class Fixed final : public LineRules {
public:
    LineState scan(std::string_view line, LineState before, LineItems& items) const override
    {
        ItemsSink sink{items};
        scanLine(line, sink);
        return before;
    }
};

} // namespace

const LineRules& FixedLineRules()
{
    static const Fixed rules;
    return rules;
}

void ParseStructure(std::string_view text, StructureTables& tables)
{
    tables.clear();
    TableSink sink{tables};
    // Line numbers are 32-bit; a text of more lines than that has no numbers for the rest.
    ForEachLine(text, [&sink](std::string_view line) {
        ++sink.n;
        scanLine(line, sink);
        return sink.n < std::numeric_limits<std::int32_t>::max();
    });
}

void ParseStructure(std::string_view text, const LineRules& rules, StructureTables& tables)
{
    tables.clear();
    // Each line's items with its number; for rules that depend on other lines, all of them,
    // sorted once the facts of the whole text are known.
    std::vector<std::pair<std::int32_t, LineItems>> kept;
    std::map<std::string, NameFacts, std::less<>> facts;
    LineItems items;
    LineState state;
    std::int32_t n = 0;
    const bool crossLine = rules.crossLine();
    ForEachLine(text, [&](std::string_view line) {
        ++n;
        items.clear();
        state = rules.scan(line, state, items);
        if (crossLine) {
            items.forEachFact([&](NameFact fact, std::string_view name) {
                NameFacts& f = facts[std::string(name)];
                (fact == NameFact::Called     ? f.called
                 : fact == NameFact::Global   ? f.global
                 : fact == NameFact::Function ? f.function
                                              : f.macro)++;
            });
            if (!items.empty())
                kept.emplace_back(n, items);
        } else {
            items.forEach([&](const LineItems::Item& item) {
                tables[item.category].add(item.name, item.kind, n, item.depth);
                return true;
            });
        }
        return n < std::numeric_limits<std::int32_t>::max();
    });
    if (!crossLine)
        return;
    const auto factsOf = [&](std::string_view name) {
        const auto it = facts.find(name);
        return it == facts.end() ? NameFacts{} : it->second;
    };
    // A local label goes where the code label above it went.
    std::optional<Category> codeParent;
    for (const auto& lineAndItems : kept) {
        const std::int32_t line = lineAndItems.first;
        lineAndItems.second.forEach([&](const LineItems::Item& item) {
            Category category = item.category;
            std::uint8_t depth = item.depth;
            if (item.role == ItemRole::BareLabel && factsOf(item.name).macro > 0)
                return true;
            if (item.role == ItemRole::BareLabel || item.role == ItemRole::CodeLabel) {
                category = rules.promoted(factsOf(item.name)) ? Category::Procedures : Category::Labels;
                codeParent = category;
            } else if (item.role == ItemRole::CodeChild) {
                category = codeParent.value_or(Category::Labels);
                depth = codeParent ? 1 : 0;
            }
            tables[category].add(item.name, item.kind, line, depth);
            return true;
        });
    }
}

} // namespace vt
