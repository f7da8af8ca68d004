/*
 * Checks how a rescan of source text is compared with the scan before it and which tree action
 * follows: keep, update in place or full rebuild. The state under test lives in one
 * StructureUpdate, so each call's result depends on the calls before it. The fixture feeds it a
 * base text first, and a table of edits is then compared with that base. The last tests pass a
 * recording client to reCodeChange to check the order of the tree calls, also when one throws.
 */
#include "outline/StructureUpdate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt {
namespace {

// The final newline matters: text appended by the table below starts on a line of its own and can
// become a new item.
const std::string kSource = "data segment\n"
                            "msg db 'Hello', 0\n"
                            "data ends\n"
                            "main proc\n"
                            "start:\n"
                            "  mov ax, 1 ; set up\n"
                            "main endp\n";

// An update of a text that the previous update already saw.
class Updated : public testing::Test {
protected:
    // Runs anew for each test, so no scan or rebuild request carries over from one test to the
    // next.
    Updated() { update.update(kSource); }
    StructureUpdate update;
};

struct EditCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char* name;
    std::string text;
    TreeAction action;
};

class Edit : public Updated, public testing::WithParamInterface<EditCase> {};

TEST_P(Edit, RebuildsExactlyWhenTheStructureChanged)
{
    // The first call compares with the scan of kSource, the second with the scan that the first
    // has just made.
    EXPECT_EQ(update.update(GetParam().text), GetParam().action);
    // The new scan is the one that the next update compares with.
    EXPECT_EQ(update.update(GetParam().text), TreeAction::Keep);
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // Only the first match changes. The searched text must occur: otherwise find gives npos and
    // replace throws std::out_of_range.
    text.replace(text.find(from), from.size(), to);
    return text;
}

// An item's line counts as structure: an empty line on top moves the items and gives Update, while
// one at the end moves none and gives Keep.
INSTANTIATE_TEST_SUITE_P(
    Table, Edit,
    testing::Values(EditCase{"same_text", kSource, TreeAction::Keep},
                    EditCase{"typing_inside_instruction", replaced(kSource, "mov ax, 1", "mov ax, 12"), TreeAction::Keep},
                    EditCase{"typing_inside_comment", replaced(kSource, "set up", "set it up"), TreeAction::Keep},
                    EditCase{"empty_line_on_top", "\n" + kSource, TreeAction::Update},
                    EditCase{"empty_line_at_end", kSource + "\n", TreeAction::Keep},
                    EditCase{"kind_changes", replaced(kSource, "msg db", "msg dw"), TreeAction::Update},
                    EditCase{"name_changes_case_only", replaced(kSource, "start:", "Start:"), TreeAction::Update},
                    EditCase{"item_added_last", kSource + "x db 1", TreeAction::Update},
                    EditCase{"item_removed", replaced(kSource, "start:\n", ""), TreeAction::Update},
                    EditCase{"last_category_changes", kSource + "pt struc", TreeAction::Update}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST_F(Updated, ARequestRebuildsOnceAndIsCleared)
{
    update.requestRebuild();
    EXPECT_TRUE(update.rebuildRequested());
    EXPECT_EQ(update.update(kSource), TreeAction::Rebuild);
    EXPECT_FALSE(update.rebuildRequested());
    EXPECT_EQ(update.update(kSource), TreeAction::Keep);
}

TEST_F(Updated, ARebuildForAChangeAlsoClearsTheRequest)
{
    update.requestRebuild();
    // The changed items alone would give Update; the pending request turns it into Rebuild.
    EXPECT_EQ(update.update("x db 1"), TreeAction::Rebuild);
    EXPECT_FALSE(update.rebuildRequested());
}

TEST(StructureUpdateStart, AnEmptyDocumentChangesNothingUntilARebuildIsRequested)
{
    StructureUpdate update;
    // Nothing was scanned before, and an empty text has no items either, so the two compare equal.
    EXPECT_EQ(update.update(""), TreeAction::Keep);
    update.requestRebuild();
    EXPECT_EQ(update.update(""), TreeAction::Rebuild);
    for (Category c : kCategories)
        EXPECT_EQ(update.current()[c].count(), 0);
}

TEST(StructureUpdateStart, TheFirstItemsUpdateTheTree)
{
    StructureUpdate update;
    EXPECT_EQ(update.update("start:"), TreeAction::Update);
}

TEST_F(Updated, CurrentTablesHoldTheLastScanAcrossAlternatingUpdates)
{
    // The sets swap roles at each update: the current tables must be the last scan each time.
    const std::string texts[] = {"a:\nb:", "a:", "a:\nb:\nc:", "a:\nb:\nc:"};
    const TreeAction actions[] = {TreeAction::Update, TreeAction::Update, TreeAction::Update, TreeAction::Keep};
    // Each label stands on its own line, so the count is also the last label's line: "a:\nb:\nc:"
    // gives 3 for both.
    const int counts[] = {2, 1, 3, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(update.update(texts[i]), actions[i]) << i;
        const CategoryTable& labels = update.current()[Category::Labels];
        // Stops here on a wrong count, because the next line uses the count as an index. Entries
        // are numbered from 1.
        ASSERT_EQ(labels.count(), counts[i]) << i;
        EXPECT_EQ(labels.entry(labels.count()).Line, counts[i]) << i;
    }
}

// Records what the update asks of the tree, with the label count that a rebuild sees.
class RecordingTree : public StructureTreeClient {
public:
    void beginUpdate() override { calls.push_back("begin"); }
    void endUpdate() override { calls.push_back("end"); }
    void rebuild(const StructureTables& tables) override
    {
        // The count is read during the call, so the recorded text shows which scan the tree was
        // given.
        calls.push_back("rebuild " + std::to_string(tables[Category::Labels].count()));
    }
    void updateInPlace(const StructureTables& tables, const TableChanges&) override
    {
        calls.push_back("update " + std::to_string(tables[Category::Labels].count()));
    }
    void setItemImages() override { calls.push_back("images"); }

    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST(ReCodeChange, CallsTheTreeInOrderWithTheNewScan)
{
    StructureUpdate update;
    RecordingTree tree;
    update.requestRebuild();
    update.reCodeChange("a:\nb:", tree);
    EXPECT_EQ(tree.calls, (Calls{"begin", "rebuild 2", "images", "end"}));

    tree.calls.clear();
    // The added instruction leaves both labels as they were, so neither rebuild nor update is
    // called, yet the images are still set.
    update.reCodeChange("a:\nb: nop", tree);
    EXPECT_EQ(tree.calls, (Calls{"begin", "images", "end"}));

    tree.calls.clear();
    update.reCodeChange("a:\nb:\nc:", tree);
    EXPECT_EQ(tree.calls, (Calls{"begin", "update 3", "images", "end"}));
}

TEST(ReCodeChange, EndsTheBatchWhenTheRebuildThrows)
{
    class FailingTree : public RecordingTree {
    public:
        void rebuild(const StructureTables&) override { throw std::runtime_error("tree"); }
    } tree;
    StructureUpdate update;
    // Without the request the new label would lead to updateInPlace, and the throwing rebuild
    // would not run.
    update.requestRebuild();
    EXPECT_THROW(update.reCodeChange("a:", tree), std::runtime_error);
    // The images step is skipped, but endUpdate still runs before the exception reaches the
    // caller.
    EXPECT_EQ(tree.calls, (Calls{"begin", "end"}));
}

} // namespace
} // namespace vt
