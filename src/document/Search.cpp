/*
 * Finds text in a SearchTarget and selects or replaces it, forwards or backwards. searchReplace
 * builds a TextFinder, takes the range from searchScope and then follows one of three paths:
 * select one match, replace without asking, or hand the matches to promptedReplace. Matches are
 * collected before the first change, so their positions refer to the old text and are corrected
 * for replacements made before them. Replacements of one call share one undo step.
 */
#include "document/Search.h"

#include <algorithm>

namespace vt {

// The pattern is folded once here and the text on each search, so a comparison without regard to
// case is a plain byte search. Positions in the folded copy are used directly in the original,
// which requires foldCase to keep the length of both.
TextFinder::TextFinder(std::string_view pattern, bool matchCase, bool wholeWord, TextEncoding encoding)
    : pattern_(matchCase ? std::string(pattern) : foldCase(pattern, encoding))
    , matchCase_(matchCase)
    , wholeWord_(wholeWord)
    , encoding_(encoding)
{
}

// Looks at the whole text, not just the search range, so a word byte just outside a selection
// still rules a match out. The start and end of the text count as word boundaries.
bool TextFinder::wholeWordAt(std::string_view text, std::size_t pos) const
{
    if (!wholeWord_)
        return true;
    const auto word = [&](std::size_t i) { return isWordByte(static_cast<unsigned char>(text[i]), encoding_); };
    const std::size_t end = pos + pattern_.size();
    return (pos == 0 || !word(pos - 1)) && (end >= text.size() || !word(end));
}

// When case is ignored the returned view points into folded, so the caller must keep that string
// alive and unchanged while searching.
std::string_view TextFinder::haystack(std::string_view text, TextRange range, std::string& folded) const
{
    const std::string_view part = text.substr(range.start, range.end - range.start);
    if (matchCase_)
        return part;
    folded = foldCase(part, encoding_);
    return folded;
}

std::optional<TextRange> TextFinder::findFirst(std::string_view text, TextRange range) const
{
    if (pattern_.empty() || range.end > text.size() || range.start >= range.end)
        return std::nullopt;
    std::string folded;
    const std::string_view hay = haystack(text, range, folded);
    // After a hit that is not a whole word, the search resumes one byte on, so an overlapping
    // candidate is not missed.
    for (std::size_t at = hay.find(pattern_); at != std::string_view::npos; at = hay.find(pattern_, at + 1)) {
        if (wholeWordAt(text, range.start + at))
            return TextRange{range.start + at, range.start + at + pattern_.size()};
    }
    return std::nullopt;
}

std::optional<TextRange> TextFinder::findLast(std::string_view text, TextRange range) const
{
    if (pattern_.empty() || range.end > text.size() || range.start >= range.end || pattern_.size() > range.end - range.start)
        return std::nullopt;
    std::string folded;
    const std::string_view hay = haystack(text, range, folded);
    std::size_t at = hay.rfind(pattern_);
    while (at != std::string_view::npos) {
        if (wholeWordAt(text, range.start + at))
            return TextRange{range.start + at, range.start + at + pattern_.size()};
        // Without this stop, at - 1 would wrap to the largest value and rfind would start again
        // from the end, forever.
        if (at == 0)
            break;
        at = hay.rfind(pattern_, at - 1);
    }
    return std::nullopt;
}

std::vector<TextRange> TextFinder::findAll(std::string_view text, TextRange range) const
{
    std::vector<TextRange> found;
    if (pattern_.empty() || range.end > text.size() || range.start >= range.end)
        return found;
    std::string folded;
    const std::string_view hay = haystack(text, range, folded);
    for (std::size_t at = hay.find(pattern_); at != std::string_view::npos;) {
        if (wholeWordAt(text, range.start + at)) {
            found.push_back({range.start + at, range.start + at + pattern_.size()});
            // Accepted matches never overlap: "aa" in "aaaa" is found at 0 and 2, not at 1.
            // replaceRanges can then treat them as separate pieces.
            at = hay.find(pattern_, at + pattern_.size());
        } else {
            at = hay.find(pattern_, at + 1);
        }
    }
    return found;
}

// A non-empty selection wins when selectedOnly is set; an empty one falls through to the other
// rules. With 100 bytes and the caret at 40, the range is 40 to 100 forwards and 0 to 40
// backwards.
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
        // A negative shift wraps when converted to unsigned, and the addition wraps back to the
        // right position. If "ab" at 0 and 5 becomes "abcd", the second match is looked for at 7.
        const TextRange m{m0.start + std::size_t(shift), m0.end + std::size_t(shift)};
        ++result.found;
        ReplaceAnswer answer = ReplaceAnswer::All;
        if (!all) {
            if (options.backwards)
                target.select(m.end, m.start);
            else
                target.select(m.start, m.end);
            // With no question to ask, each match counts as answered Yes.
            answer = ask ? ask() : ReplaceAnswer::Yes;
        }
        if (answer == ReplaceAnswer::Cancel) {
            // Dropping the caret leaves the refused match selected. Replacements already made
            // stay.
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
        if (!options.backwards)
            shift += std::ptrdiff_t(with.size()) - std::ptrdiff_t(m.end - m.start);
        // A single replace ends at the first Yes, while a No has already moved on to the next
        // match.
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
    if (search.empty())
        return {};
    const TextFinder finder(search, options.matchCase, options.wholeWord, target.encoding());
    const TextRange scope = searchScope(target, options);
    const std::string_view text = target.text();

    if (!options.replace) {
        const auto m = options.backwards ? finder.findLast(text, scope) : finder.findFirst(text, scope);
        if (!m)
            return {};
        if (options.backwards)
            target.select(m->end, m->start);
        else
            target.select(m->start, m->end);
        return {1, 0};
    }

    std::vector<TextRange> matches;
    // A prompted single replace also needs the full list, because a No goes on to the following
    // match.
    if (options.replaceAll || options.prompt) {
        matches = finder.findAll(text, scope);
    } else if (const auto m = options.backwards ? finder.findLast(text, scope) : finder.findFirst(text, scope)) {
        matches.push_back(*m);
    }
    if (matches.empty())
        return {};
    if (options.prompt)
        return promptedReplace(target, matches, replacement, options, ask);

    // Going backwards the "last" replacement is the one nearest the start.
    const TextRange edge = options.backwards ? matches.front() : matches.back();
    // Counts the replacements before the edge match. For matches at 0, 10 and 20, with 3 bytes
    // replaced by 5, the last one starts at 20 + 2 * 2 = 24 and the caret ends at 29. Backwards,
    // nothing precedes the first match, so the caret stays at its start.
    const std::size_t shiftBefore = (options.backwards ? 0 : matches.size() - 1);
    const std::ptrdiff_t delta = std::ptrdiff_t(replacement.size()) - std::ptrdiff_t(search.size());
    const std::size_t newStart = std::size_t(std::ptrdiff_t(edge.start) + delta * std::ptrdiff_t(shiftBefore));
    const std::size_t caret = options.backwards ? newStart : newStart + replacement.size();
    target.beginUndoStep();
    target.replaceRanges(matches, replacement);
    target.select(caret, caret);
    target.endUndoStep();
    return {matches.size(), matches.size()};
}

// Grows both ways from pos, so a position just after a word still yields that word. The result is
// empty when neither neighbouring byte belongs to a word.
std::string wordAround(std::string_view text, std::size_t pos, TextEncoding encoding)
{
    pos = std::min(pos, text.size());
    const auto word = [&](std::size_t i) { return isWordByte(static_cast<unsigned char>(text[i]), encoding); };
    std::size_t start = pos;
    while (start > 0 && word(start - 1))
        --start;
    std::size_t end = pos;
    while (end < text.size() && word(end))
        ++end;
    return std::string(text.substr(start, end - start));
}

} // namespace vt
