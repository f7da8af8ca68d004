/*
 * Turns the caret, the lock keys and the language's words into plain status panel values, without
 * touching a widget.
 */
#include "app/StatusPanels.h"

namespace vt {

StatusPanels MakeStatusPanels(const MessageTexts& words, const CaretState& caret, const LockState& locks)
{
    StatusPanels p;
    p.caret = words.row + " " + std::to_string(caret.column) + "   " + words.col + " " + std::to_string(caret.line);
    p.lineCount = words.lineCount.value_or(words.col) + " " + std::to_string(caret.lineCount);
    p.caps = words.capsLock;
    // A lock state that is not known counts as off.
    p.capsOn = locks.capsLock.value_or(false);
    p.num = words.numLock;
    p.numOn = locks.numLock.value_or(false);
    p.insertMode = caret.overwrite ? words.replace : words.insert;
    p.modified = caret.modified ? "[*]" : "";
    return p;
}

} // namespace vt
