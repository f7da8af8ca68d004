// The list pages' button rules, under the Path page's rules and the Tools page's.

#include "toolchain/CompilerSchemes.h"
#include "tools/ToolTable.h"
#include "ui/TablePageRules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vt {
namespace {

// The Path page's buttons were Delete, Edit and the arrows, "Add..." following the table's
// room alone: its cases keep that order and leave "Add..." on.
ListButtons path(bool del, bool edit, bool up, bool down) { return {true, del, edit, up, down}; }

// Carries out a planned move on a list of three. The swap holds the upper index of the pair: 0
// gives b, a, c and 1 gives a, c, b. An index outside the list makes at() throw, which fails the
// test, and a plan without a swap returns the list untouched.
std::vector<std::string> moved(const ListMove& move)
{
    std::vector<std::string> order{"a", "b", "c"};
    if (move.swap)
        std::swap(order.at(std::size_t(*move.swap)), order.at(std::size_t(*move.swap + 1)));
    return order;
}

// ListClick changes the buttons it is given, so the state before the click counts wherever a rule
// leaves a button alone. Hence both starting states are used: from all off a click must switch
// buttons on, and from all on it must switch them off.
TEST(PathPageRules, ClickFollowsTheSelectionPosition)
{
    const ListButtons all = path(true, true, true, true);
    const ListButtons none = path(false, false, false, false);
    struct Case {
        const char* name;
        ListButtons before;
        int selected, entries;
        ListButtons after;
    };
    const Case cases[] = {
        // Without a selection only "Delete" goes off; the rest keeps its state.
        {"none selected", all, -1, 3, path(false, true, true, true)},
        {"none selected, all off", none, -1, 3, none},
        {"only entry", none, 0, 1, path(true, true, false, false)},
        {"first", none, 0, 3, path(true, true, false, true)},
        {"last", none, 2, 3, path(true, true, true, false)},
        {"middle", none, 1, 3, all},
        {"first of two", all, 0, 2, path(true, true, false, true)},
    };
    // The table is never full here, in keeping with path(), which holds "Add..." on.
    for (const Case& c : cases) {
        ListButtons buttons = c.before;
        ListClick(buttons, c.selected, c.entries, false, kPathPageRules.emptyClick);
        EXPECT_EQ(buttons, c.after) << c.name;
    }
}

// On this page the selection travels with the entry and the arrows are set for its new place.
// Moving entry 2 up swaps 1 and 2, selects 1 and switches Down on again. A move past either end,
// or without a selection, changes neither order, selection nor buttons.
TEST(PathPageRules, MoveSwapsWithTheNeighbourAndSetsTheArrows)
{
    struct Case {
        const char* name;
        MoveDirection direction;
        int selected;
        ListButtons before;
        std::vector<std::string> order;
        int selectedAfter;
        ListButtons after;
    };
    const ListButtons middle = path(true, true, true, true);
    const auto up = MoveDirection::Up;
    const auto down = MoveDirection::Down;
    const Case cases[] = {
        {"up to the top", up, 1, middle, {"b", "a", "c"}, 0, path(true, true, false, true)},
        {"up from the bottom", up, 2, path(true, true, true, false), {"a", "c", "b"}, 1, middle},
        {"up at the top", up, 0, path(true, true, false, true), {"a", "b", "c"}, 0, path(true, true, false, true)},
        {"down to the bottom", down, 1, middle, {"a", "c", "b"}, 2, path(true, true, true, false)},
        {"down from the top", down, 0, path(true, true, false, true), {"b", "a", "c"}, 1, middle},
        {"down at the bottom", down, 2, path(true, true, true, false), {"a", "b", "c"}, 2, path(true, true, true, false)},
        {"no selection", up, -1, middle, {"a", "b", "c"}, -1, middle},
    };
    // The count of 3 has to agree with the list in moved(), or a planned swap could point past its
    // end.
    for (const Case& c : cases) {
        ListButtons buttons = c.before;
        const ListMove move = PlanMove(buttons, c.direction, c.selected, 3, kPathPageRules.move);
        EXPECT_EQ(moved(move), c.order) << c.name;
        EXPECT_EQ(move.selected, c.selectedAfter) << c.name;
        EXPECT_EQ(buttons, c.after) << c.name;
    }
}

TEST(PathPageRules, DeleteDisablesTheFourButtons)
{
    // A selection of -1 stands for the state after an entry has gone. "Add..." stays on.
    ListButtons buttons = path(true, true, true, true);
    AfterDelete(buttons, -1, false, kPathPageRules.del);
    EXPECT_EQ(buttons, path(false, false, false, false));
}

TEST(ToolsPageRules, ClickRule)
{
    // The row without a selection expects this same value back, so it holds whatever the defaults
    // of ListButtons are.
    const ListButtons start{};
    struct Case {
        int selected;
        int entries;
        bool full;
        ListButtons expected;  // add, del, edit, up, down
    };
    // Whether the table is full is passed apart from the count, and it governs "Add..." alone: the
    // last row differs from the one above it in that button only.
    const Case cases[] = {
        {-1, 3, false, start},                            // no selection: nothing changes
        {0, 1, false, {true, true, true, false, false}},  // one entry: no arrows
        {0, 3, false, {true, true, true, false, true}},   // first
        {2, 3, false, {true, true, true, true, false}},   // last
        {1, 3, false, {true, true, true, true, true}},    // middle
        {1, 256, true, {false, true, true, true, true}},  // a full table takes no more
    };
    for (const Case& c : cases) {
        ListButtons b = start;
        ListClick(b, c.selected, c.entries, c.full, kToolsPageRules.emptyClick);
        EXPECT_EQ(b, c.expected) << "selected " << c.selected << " of " << c.entries;
    }
}

TEST(ToolsPageRules, AfterDeleteWithoutSelectionEditAndDeleteGoButArrowsStay)
{
    // Both calls work on the same buttons. The first has to leave all five on, or the second would
    // not show which ones it switches off itself.
    ListButtons b{true, true, true, true, true};
    AfterDelete(b, 1, false, kToolsPageRules.del);  // No: the selection stays
    EXPECT_EQ(b, (ListButtons{true, true, true, true, true}));
    AfterDelete(b, -1, false, kToolsPageRules.del);
    EXPECT_EQ(b, (ListButtons{true, false, false, true, true}));
}

// Unlike on the Path page, a move here clears the selection and leaves the arrows alone, even when
// the entry lands at the top or the bottom.
TEST(ToolsPageRules, MovesSwapOnlyInsideTheListAndLeaveNoSelection)
{
    struct Case {
        MoveDirection direction;
        int selected;
        bool moved;
        std::vector<std::string> after;
    };
    const auto up = MoveDirection::Up;
    const auto down = MoveDirection::Down;
    const Case cases[] = {
        {up, 1, true, {"b", "a", "c"}},  {up, 0, false, {"a", "b", "c"}},  {up, -1, false, {"a", "b", "c"}},
        {down, 1, true, {"a", "c", "b"}}, {down, 2, false, {"a", "b", "c"}}, {down, -1, false, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        const char* name = c.direction == up ? "up" : "down";
        // All start enabled, so a button that the move switched off would show.
        ListButtons buttons{true, true, true, true, true};
        const ListMove move = PlanMove(buttons, c.direction, c.selected, 3, kToolsPageRules.move);
        EXPECT_EQ(move.swap.has_value(), c.moved) << name << " " << c.selected;
        EXPECT_EQ(moved(move), c.after) << name << " " << c.selected;
        // A move leaves no selection; at the list's end the selection stays as it was.
        EXPECT_EQ(move.selected, c.moved ? -1 : c.selected) << name << " " << c.selected;
        EXPECT_EQ(buttons, (ListButtons{true, true, true, true, true})) << name << " " << c.selected;
    }
}

} // namespace
} // namespace vt
