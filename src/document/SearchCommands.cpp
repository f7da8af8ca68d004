/*
 * Carries out Find, Find Next, Find Previous and Replace on a document. find and replace ask their
 * dialog, store the options and texts and call run; repeat calls run with what is stored, or opens
 * Find while no search text is there yet. run encodes the UTF-8 texts anew, chooses the range,
 * hands it to searchReplaceIn and reports the outcome. The ranges it keeps for the next search
 * carry the text's change count, and a different count makes them void.
 */
#include "document/SearchCommands.h"

#include <algorithm>

namespace vt {

SearchOptions findOptions(const FindChoices& choices)
{
    SearchOptions o;
    o.matchCase = choices.caseSensitive;
    o.wholeWord = choices.wholeWords;
    o.backwards = choices.backward;
    o.selectedOnly = choices.selectedText;
    o.entireScope = choices.entireScope;
    o.wrapAround = choices.wrapAround;
    return o;
}

SearchOptions replaceOptions(const FindChoices& choices, bool prompt, ReplaceResult result)
{
    SearchOptions o = findOptions(choices);
    o.replace = true;
    o.replaceAll = result == ReplaceResult::ReplaceAll;
    o.prompt = prompt;
    return o;
}

SearchCommands::SearchCommands(SearchTarget& target, SearchDialogs& dialogs)
    : target_(target)
    , dialogs_(dialogs)
{
}

std::string SearchCommands::offeredText() const
{
    const TextEncoding encoding = target_.encoding();
    const std::string_view text = target_.text();
    const TextRange selection = target_.selection();
    if (selection.start < selection.end && selection.end <= text.size()) {
        const std::string_view selected = text.substr(selection.start, selection.end - selection.start);
        if (selected.find_first_of("\r\n") == std::string_view::npos)
            return decodeFromDocument(selected, encoding);
    }
    return decodeFromDocument(wordAround(text, target_.caret(), encoding), encoding);
}

void SearchCommands::find()
{
    const auto request = dialogs_.runFind(offeredText());
    if (!request || request->text.empty())
        return;
    options_ = findOptions(request->choices);
    lastSearch_ = request->text;
    // The search text takes the place of the last replacement too; run reads it only with
    // options.replace set, which findOptions leaves off.
    lastReplace_ = request->text;
    run(options_, false);
}

void SearchCommands::replace()
{
    const auto request = dialogs_.runReplace(offeredText());
    if (!request)
        return;
    // replace stays set in the stored options, so a Find Next after this replaces again.
    options_ = replaceOptions(request->choices, request->prompt, request->result);
    lastSearch_ = request->text;
    lastReplace_ = request->replacement;
    run(options_, false);
}

void SearchCommands::findNext() { repeat(false); }

void SearchCommands::findPrevious() { repeat(true); }

void SearchCommands::repeat(bool turn)
{
    if (lastSearch_.empty()) {
        find();
        return;
    }
    // Cleared in the stored options for good: with it set, each repeat would start from the same
    // end of the scope and meet the same occurrence again.
    options_.entireScope = false;
    SearchOptions options = options_;
    if (turn)
        options.backwards = !options.backwards;
    run(options, true);
}

std::size_t SearchCommands::origin(bool backwards) const
{
    // After a forward find of bytes 4 to 7 the caret is at 7, and a backward search from there
    // would meet the same bytes; leaving from 4 passes them. Once the selection or the text has
    // changed, the caret counts again.
    const TextRange selection = target_.selection();
    if (found_ && found_->change == target_.changeCount() && found_->range == selection)
        return backwards ? selection.start : selection.end;
    return target_.caret();
}

void SearchCommands::run(const SearchOptions& options, bool continuing)
{
    dialogs_.showStatus(SearchStatus::None);
    const TextEncoding encoding = target_.encoding();
    // A text with a character the code page lacks cannot occur in the document.
    const auto search = encodeForDocument(lastSearch_, encoding);
    if (!search) {
        dialogs_.showNotFound(lastSearch_);
        return;
    }
    std::string replacement;
    if (options.replace) {
        // A refused question ends the command here, before the text is touched.
        if (const auto exact = encodeForDocument(lastReplace_, encoding))
            replacement = *exact;
        else if (dialogs_.acceptQuestionMarks(lastReplace_))
            replacement = encodeForDocument(lastReplace_, encoding, '?');
        else
            return;
    }
    // The range the options name, except that Find Next after a search in a selection goes
    // on from the caret to the end (the start, backwards) of that selection, instead of
    // searching inside the occurrence the search left selected.
    SearchRange where = searchRange(target_, options);
    const TextRange selection = target_.selection();
    bool inSelection = options.selectedOnly && selection.start < selection.end;
    if (!inSelection && !options.entireScope)
        where.origin = std::min(origin(options.backwards), target_.text().size());
    // With 10 to 50 kept and 20 to 23 found in it, searchRange would give 20 to 23, the present
    // selection; this gives 10 to 50, leaving from 23. An origin outside the kept range falls back
    // to the range chosen above.
    if (continuing && options.selectedOnly && selection_ && selection_->change == target_.changeCount()) {
        const std::size_t from = origin(options.backwards);
        const TextRange kept{std::min(selection_->range.start, target_.text().size()),
                             std::min(selection_->range.end, target_.text().size())};
        if (from >= kept.start && from <= kept.end) {
            where = {kept, from};
            inSelection = true;
        }
    }
    const ReplaceQuestion ask = [this] { return dialogs_.askReplace(lastSearch_); };
    const WrapNotice wrapping = [this, &options] {
        dialogs_.showStatus(options.backwards ? SearchStatus::WrappedAtStart : SearchStatus::WrappedAtEnd);
    };
    const SearchResult result = searchReplaceIn(target_, where, *search, replacement, options, ask, wrapping);
    // The end moves by what the replacements added: 10 to 50 with two that add 3 bytes each is
    // kept as 10 to 56. The count is read after the search, so its own replacements do not void
    // the range.
    if (inSelection)
        selection_ = KeptSelection{{where.scope.start, std::size_t(std::ptrdiff_t(where.scope.end) + result.growth)},
                                   target_.changeCount()};
    else
        selection_.reset();
    // A search that finds nothing leaves the occurrence before it selected, and found_ with it.
    if (!options.replace && result.found > 0)
        found_ = KeptSelection{target_.selection(), target_.changeCount()};
    else if (options.replace)
        found_.reset();
    if (result.found == 0)
        dialogs_.showNotFound(lastSearch_);
    else if (options.replaceAll)
        dialogs_.showStatus(SearchStatus::Replaced, result.replaced);
}

std::string shortenForMessage(std::string_view utf8, std::size_t max)
{
    if (utf8.size() <= max)
        return std::string(utf8);
    // utf8[max] exists because the text is longer than max. With max 4, one ASCII letter and two
    // two-byte letters are cut at 3, and the dots come on top of max.
    std::size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(utf8.substr(0, cut)) + "...";
}

std::string formatNotFound(const std::string& pattern, const std::string& text)
{
    std::string out = pattern;
    // The inserted text is not scanned, so a %s in it stays; a pattern without one comes back
    // unchanged.
    if (const auto at = out.find("%s"); at != std::string::npos)
        out.replace(at, 2, text);
    return out;
}

} // namespace vt
