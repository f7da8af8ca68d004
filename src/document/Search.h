#pragma once
// Finding and replacing text in the document, over its bytes. The editor implements
// SearchTarget; the search commands and the tests drive it.

#include "document/TextEncoding.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct SearchOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool backwards = false;    // from the origin towards the start of the text
    bool entireScope = false;  // start at the scope's start (its end when backwards), not the caret
    bool selectedOnly = false; // the scope is the selection (ignored when nothing is selected)
    bool replace = false;
    bool replaceAll = false;
    bool prompt = false;       // ask before each replacement
    // When nothing lies between the origin and the scope's end (its start, backwards), go on
    // from the other end of the scope.
    bool wrapAround = false;
    bool operator==(const SearchOptions&) const = default;
};

// Byte positions in the document, end excluded.
struct TextRange {
    std::size_t start = 0;
    std::size_t end = 0;
    bool operator==(const TextRange&) const = default;
};

// Where one search runs: it leaves from origin towards the end of scope (its start when
// backwards) and, wrapping around, goes on from the other end of scope.
struct SearchRange {
    TextRange scope;
    std::size_t origin = 0;
    bool operator==(const SearchRange&) const = default;
};

// The answer to "replace this occurrence?". All replaces this one and every later one without
// asking again; Cancel ends the command, keeping what was replaced so far.
enum class ReplaceAnswer { Yes, No, All, Cancel };

// Asked with the occurrence selected and scrolled into view.
using ReplaceQuestion = std::function<ReplaceAnswer()>;

// The document as the search sees it.
class SearchTarget {
public:
    virtual ~SearchTarget() = default;
    // The whole text; valid until the next change.
    virtual std::string_view text() const = 0;
    virtual TextEncoding encoding() const = 0;
    virtual std::size_t caret() const = 0;
    // The selection, start <= end; empty (start == end == caret) when nothing is selected.
    virtual TextRange selection() const = 0;
    // Selects from anchor to caret (both may be equal) and scrolls the caret into view.
    virtual void select(std::size_t anchor, std::size_t caret) = 0;
    // Replaces each range (ascending, not overlapping, positions in the current text) by the
    // same bytes.
    virtual void replaceRanges(const std::vector<TextRange>& ranges, std::string_view with) = 0;
    // Every change between the two is one step of Undo.
    virtual void beginUndoStep() = 0;
    virtual void endUndoStep() = 0;
    // Grows with every change of the text (typing, Undo, a replacement, a load): positions
    // kept from an equal count still stand for the same places.
    virtual unsigned long changeCount() const = 0;
};

// Finds one text in the document's bytes.
class TextFinder {
public:
    // Ignoring case, the text is folded and searched a window of this many bytes at a time,
    // never copied whole.
    static constexpr std::size_t kFoldWindow = 64 * 1024;

    // pattern is document bytes. foldWindow: see kFoldWindow (tests make it small).
    TextFinder(std::string_view pattern, bool matchCase, bool wholeWord, TextEncoding encoding,
               std::size_t foldWindow = kFoldWindow);

    // The first occurrence lying wholly inside range, the last one when backwards.
    std::optional<TextRange> findFirst(std::string_view text, TextRange range) const;
    std::optional<TextRange> findLast(std::string_view text, TextRange range) const;
    // Every occurrence inside range, in text order. findAll takes them from the start, none
    // overlapping the one before; findAllBackwards from the end, none overlapping the one
    // after, as repeated backward searches meet them (in "aaa" the "aa" at 1, not at 0), and
    // stops after most of them.
    std::vector<TextRange> findAll(std::string_view text, TextRange range) const;
    std::vector<TextRange> findAllBackwards(std::string_view text, TextRange range,
                                            std::size_t most = std::size_t(-1)) const;

private:
    bool usable(std::string_view text, TextRange range) const;
    bool wholeWordAt(std::string_view text, TextRange match) const;

    std::string pattern_;
    bool matchCase_;
    bool wholeWord_;
    TextEncoding encoding_;
    std::size_t foldWindow_;
};

struct SearchResult {
    std::size_t found = 0;    // occurrences found (asked about, with a prompt)
    std::size_t replaced = 0;
    std::ptrdiff_t growth = 0; // bytes the replacements added to the text (negative: took away)
    bool wrapped = false;      // an occurrence beyond the other end was met
};

// Where the options search: the selection with selected only (whole, whatever the origin),
// else the whole text from its start (its end, backwards) with entire scope, else from the
// caret.
SearchRange searchRange(const SearchTarget& target, const SearchOptions& options);

// Told once, when a search with wrap around goes on from the other end of its scope, before
// the occurrence there is selected.
using WrapNotice = std::function<void()>;

// The editor's search-and-replace operation. search and replacement are document bytes; an
// empty search finds nothing. Without replace the first occurrence in the scope is selected
// with the caret past it (before it when backwards). With replace the first occurrence (with
// replace all, every one) is replaced and the caret left after the last replacement (before
// it when backwards, so that a repeated backward search never finds its own replacement).
// ask is used only with the prompt option. All replacements of one call are one Undo step.
// With wrap around, a search that meets nothing up to the scope's end starts again at its
// start (backwards: at its end), and a walk through occurrences (replace all, prompt) goes on
// from there up to the first occurrence it met, so each is met once.
SearchResult searchReplace(SearchTarget& target, std::string_view search, std::string_view replacement,
                           const SearchOptions& options, const ReplaceQuestion& ask = {},
                           const WrapNotice& wrapping = {});
// The same in the given range instead of the one the options name (Find Next inside a
// selection that the last search left behind, or leaving from beyond the found occurrence).
SearchResult searchReplaceIn(SearchTarget& target, SearchRange where, std::string_view search,
                             std::string_view replacement, const SearchOptions& options,
                             const ReplaceQuestion& ask = {}, const WrapNotice& wrapping = {});

// The word around pos (see isWordCharacter); empty when pos touches no word character.
std::string wordAround(std::string_view text, std::size_t pos, TextEncoding encoding);

} // namespace vt
