#include "document/Search.h"

#include <algorithm>

namespace vt {

TextFinder::TextFinder(std::string_view pattern, bool matchCase, bool wholeWord, TextEncoding encoding)
    : pattern_(matchCase ? std::string(pattern) : foldCase(pattern, encoding))
    , matchCase_(matchCase)
    , wholeWord_(wholeWord)
    , encoding_(encoding)
{
}

bool TextFinder::wholeWordAt(std::string_view text, TextRange match) const
{
    return !wholeWord_
        || (!wordCharacterBefore(text, match.start, encoding_) && !wordCharacterAt(text, match.end, encoding_));
}

TextFinder::Haystack TextFinder::haystack(std::string_view text, TextRange range) const
{
    Haystack hay;
    hay.start = range.start;
    const std::string_view part = text.substr(range.start, range.end - range.start);
    if (matchCase_)
        hay.part = part;
    else
        hay.folded = foldCaseMapped(part, encoding_);
    return hay;
}

TextRange TextFinder::Haystack::match(std::size_t at, std::size_t length) const
{
    if (!folded || folded->shifts.empty())
        return {start + at, start + at + length};
    return {start + folded->textPosition(at), start + folded->textPosition(at + length)};
}

bool TextFinder::usable(std::string_view text, TextRange range) const
{
    return !pattern_.empty() && range.end <= text.size() && range.start < range.end;
}

std::optional<TextRange> TextFinder::findFirst(std::string_view text, TextRange range) const
{
    if (!usable(text, range))
        return std::nullopt;
    const Haystack hay = haystack(text, range);
    const std::string_view bytes = hay.bytes();
    for (std::size_t at = bytes.find(pattern_); at != std::string_view::npos; at = bytes.find(pattern_, at + 1)) {
        const TextRange m = hay.match(at, pattern_.size());
        if (wholeWordAt(text, m))
            return m;
    }
    return std::nullopt;
}

std::optional<TextRange> TextFinder::findLast(std::string_view text, TextRange range) const
{
    const std::vector<TextRange> last = findAllBackwards(text, range, 1);
    if (last.empty())
        return std::nullopt;
    return last.front();
}

std::vector<TextRange> TextFinder::findAll(std::string_view text, TextRange range) const
{
    std::vector<TextRange> found;
    if (!usable(text, range))
        return found;
    const Haystack hay = haystack(text, range);
    const std::string_view bytes = hay.bytes();
    for (std::size_t at = bytes.find(pattern_); at != std::string_view::npos;) {
        const TextRange m = hay.match(at, pattern_.size());
        if (wholeWordAt(text, m)) {
            found.push_back(m);
            at = bytes.find(pattern_, at + pattern_.size());
        } else {
            at = bytes.find(pattern_, at + 1);
        }
    }
    return found;
}

std::vector<TextRange> TextFinder::findAllBackwards(std::string_view text, TextRange range, std::size_t most) const
{
    std::vector<TextRange> found;
    if (!usable(text, range))
        return found;
    const Haystack hay = haystack(text, range);
    const std::string_view bytes = hay.bytes();
    const std::size_t n = pattern_.size();
    for (std::size_t at = bytes.rfind(pattern_); at != std::string_view::npos && found.size() < most;) {
        const TextRange m = hay.match(at, n);
        std::size_t before; // the last start whose occurrence may come next
        if (wholeWordAt(text, m)) {
            found.push_back(m);
            if (at < n)
                break;
            before = at - n;
        } else {
            if (at == 0)
                break;
            before = at - 1;
        }
        at = bytes.rfind(pattern_, before);
    }
    std::reverse(found.begin(), found.end());
    return found;
}

TextRange searchScope(const SearchTarget& target, const SearchOptions& options)
{
    const std::size_t size = target.text().size();
    const TextRange selection = target.selection();
    if (options.selectedOnly && selection.start < selection.end)
        return {std::min(selection.start, size), std::min(selection.end, size)};
    if (options.entireScope)
        return {0, size};
    const std::size_t caret = std::min(target.caret(), size);
    return options.backwards ? TextRange{0, caret} : TextRange{caret, size};
}

namespace {

SearchResult promptedReplace(SearchTarget& target, const std::vector<TextRange>& matches, std::string_view with,
                             const SearchOptions& options, const ReplaceQuestion& ask)
{
    SearchResult result;
    bool all = false;
    // Positions after a replacement shift by this much when going forwards; going backwards
    // every replacement lies after the occurrences still to come.
    std::ptrdiff_t shift = 0;
    std::optional<std::size_t> caret;
    target.beginUndoStep();
    for (std::size_t k = 0; k < matches.size(); ++k) {
        const TextRange m0 = matches[options.backwards ? matches.size() - 1 - k : k];
        const TextRange m{m0.start + std::size_t(shift), m0.end + std::size_t(shift)};
        ++result.found;
        ReplaceAnswer answer = ReplaceAnswer::All;
        if (!all) {
            if (options.backwards)
                target.select(m.end, m.start);
            else
                target.select(m.start, m.end);
            answer = ask ? ask() : ReplaceAnswer::Yes;
        }
        if (answer == ReplaceAnswer::Cancel) {
            caret.reset();
            break;
        }
        if (answer == ReplaceAnswer::No) {
            caret = options.backwards ? m.start : m.end;
            continue;
        }
        all = all || answer == ReplaceAnswer::All;
        target.replaceRanges({m}, with);
        ++result.replaced;
        caret = options.backwards ? m.start : m.start + with.size();
        const std::ptrdiff_t growth = std::ptrdiff_t(with.size()) - std::ptrdiff_t(m.end - m.start);
        result.growth += growth;
        if (!options.backwards)
            shift += growth;
        if (!options.replaceAll && !all)
            break;
    }
    if (caret)
        target.select(*caret, *caret);
    target.endUndoStep();
    return result;
}

} // namespace

SearchResult searchReplace(SearchTarget& target, std::string_view search, std::string_view replacement,
                           const SearchOptions& options, const ReplaceQuestion& ask)
{
    return searchReplaceIn(target, searchScope(target, options), search, replacement, options, ask);
}

SearchResult searchReplaceIn(SearchTarget& target, TextRange range, std::string_view search,
                             std::string_view replacement, const SearchOptions& options, const ReplaceQuestion& ask)
{
    if (search.empty())
        return {};
    const TextFinder finder(search, options.matchCase, options.wholeWord, target.encoding());
    const std::string_view text = target.text();

    if (!options.replace) {
        const auto m = options.backwards ? finder.findLast(text, range) : finder.findFirst(text, range);
        if (!m)
            return {};
        if (options.backwards)
            target.select(m->end, m->start);
        else
            target.select(m->start, m->end);
        return {1, 0};
    }

    // The occurrences a replacement walks through are those that repeated searches in its
    // direction would meet.
    std::vector<TextRange> matches;
    if (options.replaceAll || options.prompt) {
        matches = options.backwards ? finder.findAllBackwards(text, range) : finder.findAll(text, range);
    } else if (const auto m = options.backwards ? finder.findLast(text, range) : finder.findFirst(text, range)) {
        matches.push_back(*m);
    }
    if (matches.empty())
        return {};
    if (options.prompt)
        return promptedReplace(target, matches, replacement, options, ask);

    // An occurrence ignoring case may be longer or shorter than the search text (the Kelvin
    // sign for "k"): the growth is counted per occurrence.
    std::ptrdiff_t growth = 0;
    for (const TextRange& m : matches)
        growth += std::ptrdiff_t(replacement.size()) - std::ptrdiff_t(m.end - m.start);
    // Going backwards the "last" replacement is the one nearest the start; going forwards the
    // caret ends after the last one, which every replacement before it has moved.
    const std::size_t caret = options.backwards ? matches.front().start
                                                : std::size_t(std::ptrdiff_t(matches.back().end) + growth);
    target.beginUndoStep();
    target.replaceRanges(matches, replacement);
    target.select(caret, caret);
    target.endUndoStep();
    return {matches.size(), matches.size(), growth};
}

std::string wordAround(std::string_view text, std::size_t pos, TextEncoding encoding)
{
    const std::size_t start = wordStart(text, pos, encoding);
    const std::size_t end = wordEnd(text, pos, encoding);
    return std::string(text.substr(start, end - start));
}

} // namespace vt
