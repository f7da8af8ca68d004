#include "platform/MimeAppsList.h"

#include "base/Text.h"
#include "platform/AsciiCase.h"

#include <optional>

namespace vt {

namespace {

constexpr std::string_view kDefaults = "Default Applications";
constexpr std::string_view kAdded = "Added Associations";

struct Line {
    std::string body;  // without its end
    std::string end;   // "\n", "\r\n", or "" for a last line without one
};

std::vector<Line> splitLines(std::string_view text)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lf = text.find('\n', start);
        const std::size_t stop = lf == std::string_view::npos ? text.size() : lf;
        Line line{std::string(text.substr(start, stop - start)), lf == std::string_view::npos ? "" : "\n"};
        // A '\r' belongs to the line end only right before a '\n'. "a\r\nb" gives "a" with "\r\n"
        // and "b" with "", so body and end together are the original bytes.
        if (!line.end.empty() && !line.body.empty() && line.body.back() == '\r') {
            line.body.pop_back();
            line.end = "\r\n";
        }
        lines.push_back(std::move(line));
        // Without a '\n', stop is text.size() and this ends the loop. A text that ends in '\n'
        // gets no empty line after it.
        start = stop + 1;
    }
    return lines;
}

std::string join(const std::vector<Line>& lines)
{
    std::string text;
    for (const Line& line : lines)
        text += line.body + line.end;
    return text;
}

// The group a header line opens.
std::optional<std::string_view> groupOf(std::string_view body)
{
    const std::string_view t = TrimBlanks(body);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']')
        return t.substr(1, t.size() - 2);
    return std::nullopt;
}

bool isBlankOrComment(std::string_view body)
{
    const std::string_view t = TrimBlanks(body);
    return t.empty() || t.front() == '#';
}

// Where the value starts in a line that sets mimeType.
std::optional<std::size_t> valueStart(std::string_view body, std::string_view mimeType)
{
    if (isBlankOrComment(body) || groupOf(body))
        return std::nullopt;
    const std::size_t eq = body.find('=');
    if (eq == std::string_view::npos || !iequals(TrimBlanks(body.substr(0, eq)), mimeType))
        return std::nullopt;
    std::size_t start = eq + 1;
    while (start < body.size() && (body[start] == ' ' || body[start] == '\t'))
        ++start;
    return start;
}

// One entry of a list value: the span it takes (the blanks before it and its ';' included)
// and the id it holds.
struct Item {
    // Both are offsets into the value given to items, with end one past the last character; id is
    // a view into that same value.
    std::size_t begin = 0;
    std::size_t end = 0;
    bool separated = false;  // ends with its ';'
    std::string_view id;
};

std::vector<Item> items(std::string_view value)
{
    std::vector<Item> list;
    std::size_t begin = 0;
    while (begin < value.size()) {
        std::size_t stop = begin;
        // "\;" is a ';' inside an entry.
        while (stop < value.size() && value[stop] != ';')
            stop += value[stop] == '\\' && stop + 1 < value.size() ? 2 : 1;
        stop = std::min(stop, value.size());
        const bool separated = stop < value.size();
        list.push_back({begin, separated ? stop + 1 : stop, separated, TrimBlanks(value.substr(begin, stop - begin))});
        begin = stop + 1;
    }
    return list;
}

std::vector<std::string> ids(std::string_view value)
{
    std::vector<std::string> list;
    // Entries without an id, as in "a;;b", are left out. The ids are copied, so they outlive the
    // lines they came from.
    for (const Item& item : items(value))
        if (!item.id.empty())
            list.emplace_back(item.id);
    return list;
}

// value without the entries that hold desktopId.
std::string withoutId(std::string_view value, std::string_view desktopId)
{
    std::string out(value);
    const std::vector<Item> list = items(value);
    // Runs from the last entry to the first because each erase shifts the text behind it, while
    // the offsets in list are those of the original value.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->id != desktopId)
            continue;
        std::size_t begin = it->begin;
        std::size_t end = it->end;
        // The last entry without its own ';' takes the one before it along; the first takes
        // the blanks after it, so the value still starts where it did.
        if (!it->separated && begin > 0)
            --begin;
        if (begin == 0)
            while (end < value.size() && (value[end] == ' ' || value[end] == '\t'))
                ++end;
        // From "a; b", taking out "b" erases 1-4 and leaves "a"; taking out "a" erases 0-3 and
        // leaves "b".
        out.erase(begin, end - begin);
    }
    return out;
}

// Walks the lines with the group each belongs to.
template <class Visit> void forEachLine(std::vector<Line>& lines, Visit visit)
{
    // Lines before the first header have an empty group, and a header is visited as part of the
    // group it opens. The view points into that header's body, so a visitor may rewrite other
    // lines but must not change headers or add or remove lines during the walk.
    std::string_view group;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto header = groupOf(lines[i].body))
            group = *header;
        visit(i, group);
    }
}

} // namespace

std::vector<std::string> DefaultApplications(std::string_view text, std::string_view mimeType)
{
    std::vector<Line> lines = splitLines(text);
    std::vector<std::string> found;
    forEachLine(lines, [&](std::size_t i, std::string_view group) {
        if (group != kDefaults)
            return;
        // Assigning instead of appending makes the later line count, even when it names nothing:
        // "t=a;" followed by "t=" gives an empty list.
        if (const auto start = valueStart(lines[i].body, mimeType))
            found = ids(std::string_view(lines[i].body).substr(*start));
    });
    return found;
}

std::string WithDefaultApplication(std::string_view text, std::string_view mimeType, std::string_view desktopId)
{
    std::vector<Line> lines = splitLines(text);
    std::optional<std::size_t> setting;      // the line that counts for mimeType
    std::optional<std::size_t> groupEnd;     // the last line that is not blank of the last group
    forEachLine(lines, [&](std::size_t i, std::string_view group) {
        if (group != kDefaults)
            return;
        if (!TrimBlanks(lines[i].body).empty())
            groupEnd = i;
        if (valueStart(lines[i].body, mimeType))
            setting = i;
    });

    const std::string ending = lines.empty() || lines.front().end.empty() ? "\n" : lines.front().end;
    const std::string entry = std::string(desktopId) + ";";
    if (setting) {
        std::string& body = lines[*setting].body;
        const std::size_t start = *valueStart(body, mimeType);
        const std::string others = withoutId(std::string_view(body).substr(start), desktopId);
        body = body.substr(0, start) + entry + (TrimBlanks(others).empty() ? std::string() : others);
        return join(lines);
    }

    Line added{std::string(mimeType) + "=" + entry, ending};
    if (groupEnd) {
        if (lines[*groupEnd].end.empty())
            lines[*groupEnd].end = ending;
        lines.insert(lines.begin() + std::ptrdiff_t(*groupEnd + 1), std::move(added));
    } else {
        if (!lines.empty() && lines.back().end.empty())
            lines.back().end = ending;
        lines.push_back({"[" + std::string(kDefaults) + "]", ending});
        lines.push_back(std::move(added));
    }
    return join(lines);
}

std::string WithoutApplication(std::string_view text, std::string_view mimeType, std::string_view desktopId)
{
    std::vector<Line> lines = splitLines(text);
    // Lines are only marked during the walk, so the indexes in header and emptiedGroups stay right
    // until the kept lines are copied at the end.
    std::vector<bool> drop(lines.size(), false);
    std::vector<std::size_t> emptiedGroups;  // header lines of groups that lost a line
    std::optional<std::size_t> header;
    forEachLine(lines, [&](std::size_t i, std::string_view group) {
        if (groupOf(lines[i].body))
            header = i;
        if (group != kDefaults && group != kAdded)
            return;
        const auto start = valueStart(lines[i].body, mimeType);
        if (!start)
            return;
        std::string& body = lines[i].body;
        const std::string kept = withoutId(std::string_view(body).substr(*start), desktopId);
        // An equal length means that nothing was taken out. The line then stays as it is, even if
        // it already named no application.
        if (kept.size() == body.size() - *start)
            return;
        if (ids(kept).empty()) {
            drop[i] = true;
            if (header)
                emptiedGroups.push_back(*header);
        } else {
            body = body.substr(0, *start) + kept;
        }
    });
    // A group that now holds no line at all goes with the line it lost.
    for (const std::size_t h : emptiedGroups) {
        std::size_t next = h + 1;
        while (next < lines.size() && drop[next])
            ++next;
        if (next == lines.size() || groupOf(lines[next].body))
            drop[h] = true;
    }
    std::vector<Line> kept;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!drop[i])
            kept.push_back(std::move(lines[i]));
    return join(kept);
}

bool NamesAnyApplication(std::string_view text, std::string_view mimeType)
{
    std::vector<Line> lines = splitLines(text);
    bool named = false;
    forEachLine(lines, [&](std::size_t i, std::string_view group) {
        if (group != kDefaults && group != kAdded)
            return;
        // One line that names an id is enough, in either group; a line such as "t=;" names none.
        if (const auto start = valueStart(lines[i].body, mimeType))
            named = named || !ids(std::string_view(lines[i].body).substr(*start)).empty();
    });
    return named;
}

} // namespace vt
