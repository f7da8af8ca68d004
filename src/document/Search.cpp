#include "document/Search.h"

#include <algorithm>

namespace vt {

namespace {

// The bytes a search looks at, from a range of the text: the range itself when case matters,
// else its folded form, one window at a time. Window k holds the folded bytes from its start
// on, its own part (where the occurrences that belong to it start) and n - 1 bytes more, so
// every occurrence of n bytes lies wholly in the window it belongs to. Forward searches go
// through the windows from the first, backward ones from the last; positions are in the
// folded range as a whole.
class Hay {
public:
    Hay(std::string_view text, TextRange range, bool folded, TextEncoding encoding, std::size_t patternLength,
        std::size_t window)
        : start_(range.start), part_(text.substr(range.start, range.end - range.start)), folded_(folded),
          utf8_(encoding == TextEncoding::Utf8), n_(patternLength), window_(std::max<std::size_t>(window, 1)),
          folder_(part_, encoding)
    {
    }

    // The first occurrence at or after from; from never goes back between calls.
    std::optional<std::size_t> findFrom(std::string_view pattern, std::size_t from)
    {
        if (!folded_) {
            const std::size_t at = part_.find(pattern, from);
            return at == std::string_view::npos ? std::nullopt : std::optional(at);
        }
        if (!loaded_)
            load(CaseFolder::Place{});
        for (;;) {
            if (from < w_.start + w_.own) {
                const std::size_t at = w_.bytes.find(pattern, from > w_.start ? from - w_.start : 0);
                if (at != std::string::npos && at < w_.own)
                    return w_.start + at;
            }
            if (w_.last)
                return std::nullopt;
            load(w_.next);
        }
    }

    // The last occurrence at or before before; before never goes forward between calls.
    std::optional<std::size_t> findBefore(std::string_view pattern, std::size_t before)
    {
        if (!folded_) {
            const std::size_t at = part_.rfind(pattern, before);
            return at == std::string_view::npos ? std::nullopt : std::optional(at);
        }
        if (!loaded_) {
            places_ = windowPlaces();
            current_ = places_.size() - 1;
            load(places_[current_]);
        }
        for (;;) {
            if (before >= w_.start && w_.own > 0) {
                const std::size_t at = w_.bytes.rfind(pattern, std::min(before - w_.start, w_.own - 1));
                if (at != std::string::npos)
                    return w_.start + at;
            }
            if (current_ == 0)
                return std::nullopt;
            load(places_[--current_]);
        }
    }

    // An occurrence as a range of the text; it lies in the window the last call found it in.
    TextRange match(std::size_t at, std::size_t length) const
    {
        if (!folded_)
            return {start_ + at, start_ + at + length};
        return {start_ + textPosition(at), start_ + textPosition(at + length)};
    }

private:
    struct Window {
        std::size_t start = 0;      // in the folded range
        std::size_t textStart = 0;  // the same place in the range
        std::size_t own = 0;
        std::string bytes;
        std::vector<FoldedText::Shift> shifts;
        CaseFolder::Place next;     // where the next window starts
        bool last = false;
    };

    void load(CaseFolder::Place place)
    {
        loaded_ = true;
        folder_.seek(place);
        w_.start = place.folded;
        w_.textStart = place.text;
        w_.bytes.clear();
        w_.shifts.clear();
        folder_.fold(window_, w_.bytes, w_.shifts);
        w_.own = w_.bytes.size();
        w_.next = folder_.place();
        w_.last = folder_.atEnd();
        if (!w_.last && n_ > 1)
            folder_.fold(n_ - 1, w_.bytes, w_.shifts);
    }

    // Where each window starts. Single-byte folding keeps every position; UTF-8 is folded
    // once through for them.
    std::vector<CaseFolder::Place> windowPlaces()
    {
        std::vector<CaseFolder::Place> places;
        if (!utf8_) {
            for (std::size_t at = 0; at == 0 || at < part_.size(); at += window_)
                places.push_back({at, at});
            return places;
        }
        std::string scratch;
        std::vector<FoldedText::Shift> shifts;
        folder_.seek({});
        do {
            places.push_back(folder_.place());
            scratch.clear();
            folder_.fold(window_, scratch, shifts);
            shifts.clear();
        } while (!folder_.atEnd());
        return places;
    }

    // The range's position of a folded position in the window (its end included), as
    // FoldedText::textPosition gives it.
    std::size_t textPosition(std::size_t folded) const
    {
        const auto after = std::upper_bound(w_.shifts.begin(), w_.shifts.end(), folded,
                                            [](std::size_t pos, const FoldedText::Shift& s) { return pos < s.at; });
        const std::ptrdiff_t shift = after == w_.shifts.begin() ? std::ptrdiff_t(w_.textStart) - std::ptrdiff_t(w_.start)
                                                                : (after - 1)->shift;
        return std::size_t(std::ptrdiff_t(folded) + shift);
    }

    std::size_t start_;
    std::string_view part_;
    bool folded_;
    bool utf8_;
    std::size_t n_;
    std::size_t window_;
    CaseFolder folder_;
    bool loaded_ = false;
    Window w_;
    std::vector<CaseFolder::Place> places_;
    std::size_t current_ = 0;
};

} // namespace

TextFinder::TextFinder(std::string_view pattern, bool matchCase, bool wholeWord, TextEncoding encoding,
                       std::size_t foldWindow)
    : pattern_(matchCase ? std::string(pattern) : foldCase(pattern, encoding))
    , matchCase_(matchCase)
    , wholeWord_(wholeWord)
    , encoding_(encoding)
    , foldWindow_(foldWindow)
{
}

bool TextFinder::wholeWordAt(std::string_view text, TextRange match) const
{
    return !wholeWord_
        || (!wordCharacterBefore(text, match.start, encoding_) && !wordCharacterAt(text, match.end, encoding_));
}

bool TextFinder::usable(std::string_view text, TextRange range) const
{
    return !pattern_.empty() && range.end <= text.size() && range.start < range.end;
}

std::optional<TextRange> TextFinder::findFirst(std::string_view text, TextRange range) const
{
    if (!usable(text, range))
        return std::nullopt;
    Hay hay(text, range, !matchCase_, encoding_, pattern_.size(), foldWindow_);
    for (auto at = hay.findFrom(pattern_, 0); at; at = hay.findFrom(pattern_, *at + 1)) {
        const TextRange m = hay.match(*at, pattern_.size());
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
    Hay hay(text, range, !matchCase_, encoding_, pattern_.size(), foldWindow_);
    for (auto at = hay.findFrom(pattern_, 0); at;) {
        const TextRange m = hay.match(*at, pattern_.size());
        if (wholeWordAt(text, m)) {
            found.push_back(m);
            at = hay.findFrom(pattern_, *at + pattern_.size());
        } else {
            at = hay.findFrom(pattern_, *at + 1);
        }
    }
    return found;
}

std::vector<TextRange> TextFinder::findAllBackwards(std::string_view text, TextRange range, std::size_t most) const
{
    std::vector<TextRange> found;
    if (!usable(text, range))
        return found;
    Hay hay(text, range, !matchCase_, encoding_, pattern_.size(), foldWindow_);
    const std::size_t n = pattern_.size();
    for (auto at = hay.findBefore(pattern_, std::string::npos); at && found.size() < most;) {
        const TextRange m = hay.match(*at, n);
        std::size_t before; // the last start whose occurrence may come next
        if (wholeWordAt(text, m)) {
            found.push_back(m);
            if (*at < n)
                break;
            before = *at - n;
        } else {
            if (*at == 0)
                break;
            before = *at - 1;
        }
        at = hay.findBefore(pattern_, before);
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
