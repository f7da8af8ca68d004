#pragma once
// Rolled blocks: runs of lines taken out of the text, kept under a name, and standing in the
// text as one marker line "^name^". The table is one for the whole run, shared by every
// document; every written file gets the blocks expanded, while the editor keeps its markers.
//
// Rolling and unrolling write the editor's lines directly. Whoever wires them to the editor
// must keep a marker and its block together: an Undo that brought back a marker whose block
// was unrolled (or took away a marker whose block stays rolled) would lose text. So the two
// commands are not undoable steps: they end the Undo history before and after them (Undo
// cannot cross them), and they mark the document modified, since unrolling can change what
// a save writes.

#include "document/LineBuffer.h"
#include "localisation/MessageTexts.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vt {

class RolledBlocks {
public:
    static constexpr std::size_t kSlots = 1000;
    static constexpr std::size_t kMaxName = 255;

    struct Block {
        std::string name;
        std::string text; // the rolled lines with the breaks between them, as they were
    };

    enum class Refusal {
        TableFull,      // all slots are in use
        NameTooLong,    // more than kMaxName bytes
        NameWithCaret,  // a "^" in the name would make its marker unreadable
        DuplicateName,  // a rolled block has this name
        OwnMarker,      // the lines hold "^name^" of the very name: expansion would never end
        MarkerInLines,  // the lines hold the marker of a rolled block
    };

    const std::vector<Block>& blocks() const { return blocks_; }
    bool full() const { return blocks_.size() >= kSlots; }
    bool contains(std::string_view name) const;

    // Why lines cannot be rolled under name; nothing when they can. name is not empty.
    std::optional<Refusal> check(std::string_view name, const std::vector<std::string>& lines) const;

    // Stores the lines under name (check must have passed) and returns the marker line.
    // breaks[i] is the break after lines[i] (CR LF where none is given); the last line's
    // break stays in the text, after the marker.
    std::string roll(std::string_view name, const std::vector<std::string>& lines,
                     const std::vector<std::string>& breaks = {});

    // The lines that take the place of line when it holds a marker (text before the first "^"
    // joined to the first restored line, text after the second "^" a line of its own), the
    // block's slot freed; nothing, and no change, when the line holds no known marker. breaks,
    // when given, gets the block's breaks between the restored lines (none is known before
    // the text after the marker).
    std::optional<std::vector<std::string>> unroll(std::string_view line, std::vector<std::string>* breaks = nullptr);

    // Whether expand may change text: false without blocks, or without a "^" in it.
    bool mayExpand(std::string_view text) const;

    // The text with every marker of a rolled block replaced by its lines (and the breaks
    // between them), until no marker is left: also markers that expanded lines bring in, and markers
    // that they form with the text around them ("Q^" rolled as X makes "^^X^" read "^Q^").
    // A marker wholly inside an expansion of its own block is not expanded again. Blocks
    // that hold several markers of one another, or that form their own markers again and
    // again with the text around them, can still grow beyond any memory or time, so a result
    // longer than limit bytes throws std::length_error with a message for the user, as does
    // an expansion of more than kMaxMarkers markers (blocks of empty blocks).
    static constexpr std::size_t kMaxExpanded = std::size_t(512) << 20;
    static constexpr std::size_t kMaxMarkers = 1000000;  // a tenth of a second's work
    std::string expand(std::string_view text, std::size_t limit = kMaxExpanded) const;

private:
    std::optional<std::size_t> slotOf(std::string_view name) const;
    // The slot of the marker that begins with the "^" at open, and the position of its
    // closing "^".
    std::optional<std::pair<std::size_t, std::size_t>> markerAt(std::string_view text, std::size_t open) const;
    void reindex();

    std::vector<Block> blocks_;
    std::unordered_map<std::string, std::size_t> slots_;
    std::vector<char> nameLengths_ = std::vector<char>(kMaxName + 1, 0);
};

// The questions the Roll command asks. The main window implements it with an input box and
// message boxes.
class RollQuestions {
public:
    virtual ~RollQuestions() = default;
    // The input box: title "Veltrano", prompt the text rollBlockName, empty default, at
    // most 255 characters; nothing when cancelled. The name as document bytes.
    virtual std::optional<std::string> askBlockName() = 0;
    virtual void tell(const std::string& message) = 0;
};

// The message for a refusal, in the language's texts.
std::string refusalMessage(RolledBlocks::Refusal refusal, const MessageTexts& texts);

// Roll on the lines of range: asks for a name until one is free (an empty name or Cancel
// ends it), then puts the marker line in place of the lines. True when the lines were rolled;
// the caller puts the caret back on the line number it had, keeping its column.
bool rollLines(RolledBlocks& blocks, LineBuffer& lines, LineRange range, RollQuestions& questions,
               const MessageTexts& texts);

// UnRoll on one line; true when it held a known marker and the block's lines are back.
bool unrollLine(RolledBlocks& blocks, LineBuffer& lines, int line);

} // namespace vt
