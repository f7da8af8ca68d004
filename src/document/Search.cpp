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

SearchRange searchRange(const SearchTarget& target, const SearchOptions& options)
{
    const std::size_t size = target.text().size();
    const TextRange selection = target.selection();
    if (options.selectedOnly && selection.start < selection.end) {
        const TextRange scope{std::min(selection.start, size), std::min(selection.end, size)};
        return {scope, options.backwards ? scope.end : scope.start};
    }
    if (options.entireScope)
        return {{0, size}, options.backwards ? size : 0};
    return {{0, size}, std::min(target.caret(), size)};
}

namespace {

// The occurrences a walk (replace all, prompt) meets, in the order it meets them, and the
// place in that order where the part beyond the other end of the scope begins.
struct Walk {
    std::vector<TextRange> order;
    std::size_t wrapAt = 0;
};

// Without wrapping, the occurrences repeated searches from the origin meet. Wrapping goes on
// with those from the other end up to the first one met, so that none is met twice and none
// overlaps another: forwards the ones starting before the origin and ending before the first
// one, backwards the ones ending after the origin and starting after the first one.
Walk walkOf(const TextFinder& finder, std::string_view text, TextRange scope, std::size_t origin,
            const SearchOptions& options, bool wrap)
{
    Walk walk;
    if (!options.backwards) {
        walk.order = finder.findAll(text, {origin, scope.end});
        walk.wrapAt = walk.order.size();
        if (wrap) {
            const std::size_t limit = walk.order.empty() ? scope.end : walk.order.front().start;
            for (const TextRange& m : finder.findAll(text, {scope.start, limit}))
                if (m.start < origin)
                    walk.order.push_back(m);
        }
        return walk;
    }
    const std::vector<TextRange> first = finder.findAllBackwards(text, {scope.start, origin});
    walk.order.assign(first.rbegin(), first.rend());
    walk.wrapAt = walk.order.size();
    if (wrap) {
        const std::size_t limit = first.empty() ? scope.start : first.back().end;
        const std::vector<TextRange> more = finder.findAllBackwards(text, {limit, scope.end});
        for (auto m = more.rbegin(); m != more.rend(); ++m)
            if (m->end > origin)
                walk.order.push_back(*m);
    }
    return walk;
}

SearchResult promptedReplace(SearchTarget& target, const Walk& walk, std::string_view with,
                             const SearchOptions& options, const ReplaceQuestion& ask, const WrapNotice& wrapping)
{
    SearchResult result;
    bool all = false;
    // An occurrence has moved by what the replacements before it in the text added. Going
    // forwards those are the ones made so far in the same part of the walk (the wrapped part
    // lies before the first); going backwards every replacement lies after the occurrences
    // still to come in its part, and the wrapped part lies after the whole first part.
    std::ptrdiff_t shift = 0;
    std::optional<std::size_t> caret;
    target.beginUndoStep();
    for (std::size_t k = 0; k < walk.order.size(); ++k) {
        if (k == walk.wrapAt) {
            shift = options.backwards ? result.growth : 0;
            result.wrapped = true;
            if (wrapping)
                wrapping();
        }
        const TextRange m0 = walk.order[k];
        const TextRange m{std::size_t(std::ptrdiff_t(m0.start) + shift), std::size_t(std::ptrdiff_t(m0.end) + shift)};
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
                           const SearchOptions& options, const ReplaceQuestion& ask, const WrapNotice& wrapping)
{
    return searchReplaceIn(target, searchRange(target, options), search, replacement, options, ask, wrapping);
}

SearchResult searchReplaceIn(SearchTarget& target, SearchRange where, std::string_view search,
                             std::string_view replacement, const SearchOptions& options, const ReplaceQuestion& ask,
                             const WrapNotice& wrapping)
{
    if (search.empty())
        return {};
    const TextFinder finder(search, options.matchCase, options.wholeWord, target.encoding());
    const std::string_view text = target.text();
    const TextRange scope{std::min(where.scope.start, text.size()), std::min(where.scope.end, text.size())};
    const std::size_t origin = std::clamp(where.origin, scope.start, std::max(scope.start, scope.end));
    const TextRange first = options.backwards ? TextRange{scope.start, origin} : TextRange{origin, scope.end};
    // Only an origin inside the scope leaves a part beyond the other end.
    const bool wrap = options.wrapAround && (options.backwards ? origin < scope.end : origin > scope.start);

    // The occurrences a replacement walks through are those that repeated searches in its
    // direction would meet.
    Walk walk;
    if (options.replace && (options.replaceAll || options.prompt)) {
        walk = walkOf(finder, text, scope, origin, options, wrap);
    } else {
        const auto nearest = [&](TextRange range) {
            return options.backwards ? finder.findLast(text, range) : finder.findFirst(text, range);
        };
        if (const auto m = nearest(first)) {
            walk.order.push_back(*m);
            walk.wrapAt = 1;
        } else if (const auto beyond = wrap ? nearest(scope) : std::nullopt) {
            walk.order.push_back(*beyond);
        }
    }
    if (walk.order.empty())
        return {};
    if (options.replace && options.prompt)
        return promptedReplace(target, walk, replacement, options, ask, wrapping);

    const bool wrapped = walk.wrapAt < walk.order.size();
    if (wrapped && wrapping)
        wrapping();
    if (!options.replace) {
        const TextRange m = walk.order.front();
        if (options.backwards)
            target.select(m.end, m.start);
        else
            target.select(m.start, m.end);
        return {1, 0, 0, wrapped};
    }

    std::vector<TextRange> ranges = walk.order;
    std::sort(ranges.begin(), ranges.end(), [](const TextRange& a, const TextRange& b) { return a.start < b.start; });
    // An occurrence ignoring case may be longer or shorter than the search text (the Kelvin
    // sign for "k"): the growth is counted per occurrence. The caret ends after the last
    // replacement the walk made (before it when backwards), which every replacement before
    // it in the text has moved.
    const TextRange last = walk.order.back();
    std::ptrdiff_t growth = 0;
    std::size_t caret = 0;
    for (const TextRange& m : ranges) {
        const std::ptrdiff_t own = std::ptrdiff_t(replacement.size()) - std::ptrdiff_t(m.end - m.start);
        if (m == last)
            caret = options.backwards ? std::size_t(std::ptrdiff_t(m.start) + growth)
                                      : std::size_t(std::ptrdiff_t(m.end) + growth + own);
        growth += own;
    }
    target.beginUndoStep();
    target.replaceRanges(ranges, replacement);
    target.select(caret, caret);
    target.endUndoStep();
    return {ranges.size(), ranges.size(), growth, wrapped};
}

std::string wordAround(std::string_view text, std::size_t pos, TextEncoding encoding)
{
    const std::size_t start = wordStart(text, pos, encoding);
    const std::size_t end = wordEnd(text, pos, encoding);
    return std::string(text.substr(start, end - start));
}

} // namespace vt
