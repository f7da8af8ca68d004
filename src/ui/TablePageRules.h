#pragma once
// The rules of a list page over a table of records (the Path page's compiler schemes, the
// Tools page's tools): which buttons are enabled after a click, a move and a delete. The pages
// differ in a few of them; each page names its own in a TablePageRules.

#include <optional>

namespace vt {

// Which of the page's buttons are enabled. "Delete", "Edit" and the arrows start disabled.
struct ListButtons {
    bool add = true;
    bool del = false;
    bool edit = false;
    bool up = false;
    bool down = false;
    bool operator==(const ListButtons&) const = default;
};

struct TablePageRules {
    // A click on the list that leaves no entry selected.
    enum class EmptyClick {
        DisablesDelete,  // "Delete" goes off, nothing else changes
        ChangesNothing
    };
    // "Delete" on the selected entry.
    enum class Delete {
        AtOnce,  // without a question; "Delete", "Edit" and both arrows go off
        Asks     // "Are you sure?" first; afterwards, without a selection, "Delete" and "Edit" go off
    };
    // Move up and move down.
    enum class Move {
        SelectionFollows,  // the moved entry stays selected and the arrows follow it
        SelectionCleared   // the list shows no selection afterwards, the buttons keep their state
    };

    EmptyClick emptyClick;
    Delete del;
    Move move;
    // "Add..." takes the focus after OK of the properties dialog and after a delete.
    bool addTakesFocus;
};

enum class MoveDirection { Up, Down };

// The rule of a click on the list (and of "Edit"); selected is -1 for none. With an entry
// selected "Delete" and "Edit" are enabled, "Add..." while the table is not full, and the
// arrows where the entry has a neighbour.
void ListClick(ListButtons& buttons, int selected, int entries, bool tableFull, TablePageRules::EmptyClick rule);

// What a move does: the first of the two positions it swaps (none at the list's end or without
// a selection) and the selection the list shows afterwards (-1 for none).
struct ListMove {
    std::optional<int> swap;
    int selected = -1;
    bool operator==(const ListMove&) const = default;
};
ListMove PlanMove(ListButtons& buttons, MoveDirection direction, int selected, int entries, TablePageRules::Move rule);

// The buttons after "Delete" removed the entry (or, where the page asks, the question was
// answered either way); selectedAfter is what the list shows selected now.
void AfterDelete(ListButtons& buttons, int selectedAfter, bool tableFull, TablePageRules::Delete rule);

} // namespace vt
