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

std::string SearchCommands::wordAtCaret() const
{
    const TextEncoding encoding = target_.encoding();
    return decodeFromDocument(wordAround(target_.text(), target_.caret(), encoding), encoding);
}

void SearchCommands::find()
{
    const auto request = dialogs_.runFind(wordAtCaret());
    if (!request || request->text.empty())
        return;
    options_ = findOptions(request->choices);
    lastSearch_ = request->text;
    lastReplace_ = request->text;
    run(false);
}

void SearchCommands::replace()
{
    const auto request = dialogs_.runReplace(wordAtCaret());
    if (!request)
        return;
    options_ = replaceOptions(request->choices, request->prompt, request->result);
    lastSearch_ = request->text;
    lastReplace_ = request->replacement;
    run(false);
}

void SearchCommands::findNext()
{
    if (lastSearch_.empty()) {
        find();
        return;
    }
    options_.entireScope = false;
    run(true);
}

void SearchCommands::run(bool continuing)
{
    const TextEncoding encoding = target_.encoding();
    // A text with a character the code page lacks cannot occur in the document.
    const auto search = encodeForDocument(lastSearch_, encoding);
    if (!search) {
        dialogs_.showNotFound(lastSearch_);
        return;
    }
    std::string replacement;
    if (options_.replace) {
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
    TextRange range = searchScope(target_, options_);
    const TextRange selection = target_.selection();
    bool inSelection = options_.selectedOnly && selection.start < selection.end;
    TextRange scope = range;
    if (continuing && options_.selectedOnly && selection_ && selection_->change == target_.changeCount()) {
        const std::size_t caret = target_.caret();
        const TextRange kept{std::min(selection_->range.start, target_.text().size()),
                             std::min(selection_->range.end, target_.text().size())};
        if (caret >= kept.start && caret <= kept.end) {
            scope = kept;
            range = options_.backwards ? TextRange{kept.start, caret} : TextRange{caret, kept.end};
            inSelection = true;
        }
    }
    const ReplaceQuestion ask = [this] { return dialogs_.askReplace(lastSearch_); };
    const SearchResult result = searchReplaceIn(target_, range, *search, replacement, options_, ask);
    if (inSelection)
        selection_ = KeptSelection{{scope.start, std::size_t(std::ptrdiff_t(scope.end) + result.growth)},
                                   target_.changeCount()};
    else
        selection_.reset();
    if (result.found == 0)
        dialogs_.showNotFound(lastSearch_);
}

std::string shortenForMessage(std::string_view utf8, std::size_t max)
{
    if (utf8.size() <= max)
        return std::string(utf8);
    std::size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(utf8.substr(0, cut)) + "...";
}

std::string formatNotFound(const std::string& pattern, const std::string& text)
{
    std::string out = pattern;
    if (const auto at = out.find("%s"); at != std::string::npos)
        out.replace(at, 2, text);
    return out;
}

} // namespace vt
