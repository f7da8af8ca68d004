/*
 * Works out which buttons are enabled and what a move does, on plain values without a widget or a
 * table. The caller's ListButtons are changed in place, so a field that a rule leaves alone keeps
 * its state from the call before. Swapping the records and showing the result are left to the
 * caller.
 */
#include "ui/TablePageRules.h"

namespace vt {

void ListClick(ListButtons& buttons, int selected, int entries, bool tableFull, TablePageRules::EmptyClick rule)
{
    if (selected < 0 || selected >= entries) {
        if (rule == TablePageRules::EmptyClick::DisablesDelete)
            buttons.del = false;
        return;
    }
    buttons.del = true;
    buttons.edit = true;
    buttons.add = !tableFull;
    // Of 3 entries, row 0 gets only down, row 1 both, row 2 only up; a single entry gets neither.
    buttons.up = entries > 1 && selected != 0;
    buttons.down = entries > 1 && selected != entries - 1;
}

ListMove PlanMove(ListButtons& buttons, MoveDirection direction, int selected, int entries, TablePageRules::Move rule)
{
    if (selected < 0 || selected >= entries)
        return {std::nullopt, selected};
    const bool up = direction == MoveDirection::Up;
    ListMove move{std::nullopt, selected};
    if (up && selected > 0)
        move.swap = selected - 1;
    else if (!up && selected + 1 < entries)
        move.swap = selected;
    // This rule leaves the arrows alone, and at the list's end the selection as well.
    if (rule == TablePageRules::Move::SelectionCleared) {
        if (move.swap)
            move.selected = -1;
        return move;
    }
    // Row 2 of 3 moved up has swap = 1 and ends at row 1, so down comes on and up stays as it was.
    if (move.swap)
        move.selected += up ? -1 : 1;
    // The arrow just used goes off at the list's end; the other one comes on, but for a
    // list of one entry.
    const int at = move.selected;
    if (up) {
        if (at == 0)
            buttons.up = false;
        if (at != entries - 1)
            buttons.down = true;
    } else {
        if (at == entries - 1)
            buttons.down = false;
        if (at != 0)
            buttons.up = true;
    }
    return move;
}

void AfterDelete(ListButtons& buttons, int selectedAfter, bool tableFull, TablePageRules::Delete rule)
{
    buttons.add = !tableFull;
    if (rule == TablePageRules::Delete::AtOnce) {
        buttons.del = buttons.edit = buttons.up = buttons.down = false;
        return;
    }
    // Under Asks the arrows keep their state.
    if (selectedAfter < 0) {
        buttons.del = false;
        buttons.edit = false;
    }
}

} // namespace vt
