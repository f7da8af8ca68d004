#pragma once
// Find, Find Next, Find Previous and Replace: the search state the main window keeps for the
// run (the options, the last search and replace texts) and the commands over it.

#include "document/Search.h"

#include <optional>
#include <string>

namespace vt {

// The settings the Find and Replace dialogs share.
struct FindChoices {
    bool caseSensitive = false; // "Case Sensitive"
    bool wholeWords = false;    // "Whole Words Only"
    bool selectedText = false;  // Scope: "Selected Text"
    bool backward = false;      // Direction: "Backward"
    bool entireScope = false;   // Origin: "Entire Scope"
    bool wrapAround = false;    // "Wrap around"
};

// How the Replace dialog closed: OK (or Enter) and Replace All; anything else is Cancel.
enum class ReplaceResult { Replace = 1, ReplaceAll = 10 };

SearchOptions findOptions(const FindChoices& choices);
SearchOptions replaceOptions(const FindChoices& choices, bool prompt, ReplaceResult result);

// Texts here are UTF-8, as the dialogs hold them.
struct FindRequest {
    std::string text;
    FindChoices choices;
};
struct ReplaceRequest {
    std::string text;
    std::string replacement;
    FindChoices choices;
    bool prompt = true;
    ReplaceResult result = ReplaceResult::Replace;
};

// What a search tells in the status bar, beside the "not found" message box.
enum class SearchStatus {
    None,           // nothing (clears what the last search told)
    WrappedAtEnd,   // went on from the start after the end
    WrappedAtStart, // went on from the end after the start (backwards)
    Replaced,       // Replace All: how many occurrences it replaced
};

// The windows the commands open. The main window implements it with the dialogs it keeps.
class SearchDialogs {
public:
    virtual ~SearchDialogs() = default;
    // Shows the Find dialog with text in its box, selected; nothing when it was cancelled.
    virtual std::optional<FindRequest> runFind(const std::string& text) = 0;
    // Shows the Replace dialog with text in its "Text to Find:" box.
    virtual std::optional<ReplaceRequest> runReplace(const std::string& text) = 0;
    // "String "%s" not found." with the text.
    virtual void showNotFound(const std::string& text) = 0;
    // Before each replacement with "Prompt on Replace"; the occurrence is selected and in view.
    virtual ReplaceAnswer askReplace(const std::string& text) = 0;
    // The replace text holds a character the document's code page has none for: whether to
    // write it as "?" (the rule of the editor for every insert).
    virtual bool acceptQuestionMarks(const std::string& text) = 0;
    // replaced counts with Replaced only.
    virtual void showStatus(SearchStatus status, std::size_t replaced = 0) = 0;
};

class SearchCommands {
public:
    SearchCommands(SearchTarget& target, SearchDialogs& dialogs);

    void find();
    void findNext();
    // Find Next in the other direction; the stored options keep theirs.
    void findPrevious();
    void replace();

    const SearchOptions& options() const { return options_; }
    const std::string& lastSearch() const { return lastSearch_; }
    const std::string& lastReplace() const { return lastReplace_; }

private:
    // What Find and Replace put in their box: the selection when it lies within one line,
    // else the word at the caret.
    std::string offeredText() const;
    // Find Next and Find Previous: the stored options, leaving from the caret.
    void repeat(bool backwards);
    // continuing: Find Next or Previous, which goes on inside the selection the last search
    // ran in.
    void run(const SearchOptions& options, bool continuing);
    // Where a search from the caret leaves: beyond the occurrence the last Find selected
    // when it is still selected, so that turning back does not find it again.
    std::size_t origin(bool backwards) const;

    SearchTarget& target_;
    SearchDialogs& dialogs_;
    SearchOptions options_;
    std::string lastSearch_;
    std::string lastReplace_;
    // The selection a search in "Selected Text" ran in, as its replacements left it; stands
    // while the text has not changed otherwise (the count is the target's change count).
    struct KeptSelection {
        TextRange range;
        unsigned long change = 0;
    };
    std::optional<KeptSelection> selection_;
    // The occurrence the last search selected, while the text stands.
    std::optional<KeptSelection> found_;
};

// The message with text in place of the first %s.
std::string formatNotFound(const std::string& pattern, const std::string& text);

// UTF-8 text cut to at most max bytes, never inside a character, with "..." when it was cut:
// a search text of thousands of characters would make a message box wider than the screen.
std::string shortenForMessage(std::string_view utf8, std::size_t max);

} // namespace vt
