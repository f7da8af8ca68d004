// The structure scan kept line by line, against a scan of the whole text after every step of
// random edit sequences: insertions, deletions, multi-line pastes, undo, bursts of edits
// before one update. The edited lines are noted as the editor notes them, before each edit.

#include "outline/Dialect.h"
#include "outline/StructureParser.h"
#include "outline/StructureUpdate.h"
#include "support/EditedText.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vt {
namespace {

using test::EditedText;

std::vector<std::string> names(const CategoryTable& table)
{
    std::vector<std::string> out;
    for (int k = 1; k <= table.count(); ++k)
        out.push_back(table.entry(k).Name);
    return out;
}

// The tree as QtObjectTree follows a change: the range replaced, then the count made right.
void follow(std::vector<std::string>& tree, const TableChange& change, const CategoryTable& table)
{
    if (!change.changed)
        return;
    ASSERT_LE(std::size_t(change.from + change.removed), tree.size());
    tree.erase(tree.begin() + change.from, tree.begin() + change.from + change.removed);
    for (int i = 0; i < change.inserted; ++i)
        tree.insert(tree.begin() + change.from + i, table.entry(change.from + i + 1).Name);
    while (tree.size() > std::size_t(table.count()))
        tree.pop_back();
    while (tree.size() < std::size_t(table.count()))
        tree.push_back(table.entry(int(tree.size()) + 1).Name);
}

void expectSameTables(const StructureTables& got, const StructureTables& want, int step)
{
    for (Category c : kCategories) {
        const CategoryTable& g = got[c];
        const CategoryTable& w = want[c];
        ASSERT_EQ(g.count(), w.count()) << "category " << int(c) << " step " << step;
        for (int k = 1; k <= w.count(); ++k)
            ASSERT_EQ(g.entry(k), w.entry(k)) << "category " << int(c) << " entry " << k << " step " << step;
    }
}

struct Fragments {
    std::vector<std::string> pieces;
    std::string line(std::mt19937& random) const
    {
        std::string s;
        const int n = int(random() % 5);
        for (int i = 0; i < n; ++i)
            s += pieces[random() % pieces.size()];
        return s;
    }
};

const Fragments kPieces{{"a:", "q:r:", " db 1", " DW 2", "x", "  mov ax, 1", " proc", " macro", " struc", "\r\n", "\n",
                          "\r", "\r\n", ";", "'", " ", "\t", "b", ":", "/*", "*/", "  "}};

// Pieces of the assemblers' own lines, few names among them, so that edits make and break
// labels, calls, globals, macros, locals, comments, strings and blocks that span lines.
const Fragments kDialectPieces{{"f:", "g:", ".l:", "f", " call f", " call g", "global f", "global g", ".globl f",
                                ".type g,@function", " callq f", "%macro f 0", "%define c 1", "c equ 2", "c = 3",
                                " db 1", " dd ?", " resb 4", " .byte 1", "struc s", "endstruc", ".struct 0", ".text",
                                "macro m", "proc p", "label q", "{", "}", "/*", "*/", "#", ";", "'", "\"", "`", " ",
                                "\t", "\r\n", "\n", "..@x:", "1:", ".Lx:", ":"}};

struct EditRun {
    const char* name;
    int initialLines;  // of items and instructions; 3200 fill the tables past 3000
    int steps;
    bool blockComments;
    std::optional<Dialect> dialect = std::nullopt;  // the assembler's rules instead
};

class RandomEdits : public testing::TestWithParam<EditRun> {};

TEST_P(RandomEdits, KeepTheTablesOfAWholeScan)
{
    const EditRun run = GetParam();
    std::mt19937 random(20240917u + unsigned(run.initialLines));
    const test::BlockComments blocks;
    const LineRules& rules = run.dialect       ? RulesFor(*run.dialect)
                             : run.blockComments ? static_cast<const LineRules&>(blocks)
                                                 : FixedLineRules();
    const Fragments& pieces = run.dialect ? kDialectPieces : kPieces;
    const auto wholeScan = [&](const std::string& text, StructureTables& tables) {
        if (run.blockComments || run.dialect)
            ParseStructure(text, rules, tables);
        else
            ParseStructure(text, tables);
    };

    std::string initial;
    for (int i = 0; i < run.initialLines; ++i) {
        const std::string n = std::to_string(i);
        switch (random() % 4) {
        case 0: initial += run.dialect ? "l" + n + ":\r\n.x" + n + ":\r\n" : "l" + n + ":q" + n + ":\r\n"; break;
        case 1: initial += "v" + n + " db 1\r\n"; break;
        case 2:
            // A call far from the label it reaches.
            initial += run.dialect ? " call l" + std::to_string(random() % (i + 1)) + "\r\n" : "p" + n + " proc\r\n";
            break;
        default: initial += pieces.line(random) + "\r\n"; break;
        }
    }
    EditedText edited(initial);
    StructureUpdate update(rules);
    update.update(TextLines(edited.text), edited.take());

    std::vector<std::vector<std::string>> tree;
    for (Category c : kCategories)
        tree.push_back(names(update.current()[c]));
    struct Undo {
        std::size_t at;
        std::size_t length;
        std::string text;
    };
    std::vector<Undo> undo;
    StructureTables whole;
    for (int step = 0; step < run.steps; ++step) {
        // A burst of edits now and then before one update, as keys typed fast.
        const int burst = random() % 8 == 0 ? 1 + int(random() % 4) : 1;
        for (int e = 0; e < burst; ++e) {
            const std::size_t size = edited.text.size();
            const std::size_t at = size ? random() % (size + 1) : 0;
            switch (random() % 6) {
            case 0:
            case 1: {  // typing
                const std::string with = pieces.pieces[random() % pieces.pieces.size()];
                edited.replace(at, 0, with);
                undo.push_back({at, with.size(), {}});
                break;
            }
            case 2: {  // deleting, now and then a lot
                const std::size_t length = std::min(size - at, std::size_t(random() % 8 == 0 ? random() % (size / 3 + 1) : random() % 30));
                undo.push_back({at, 0, edited.replace(at, length, {})});
                break;
            }
            case 3: {  // a multi-line paste over a selection
                std::string block;
                for (int n = 1 + int(random() % 40); n > 0; --n)
                    block += pieces.line(random) + (random() % 3 ? "\r\n" : "\n");
                const std::size_t length = std::min(size - at, std::size_t(random() % 60));
                undo.push_back({at, block.size(), edited.replace(at, length, block)});
                break;
            }
            default:  // undo of the last edit
                if (!undo.empty()) {
                    const Undo u = undo.back();
                    undo.pop_back();
                    edited.replace(u.at, u.length, u.text);
                }
                break;
            }
        }
        const StructureTables before = update.current();
        update.update(TextLines(edited.text), edited.take());
        wholeScan(edited.text, whole);
        expectSameTables(update.current(), whole, step);
        for (Category c : kCategories) {
            const auto i = std::size_t(c);
            // Changed exactly when the comparison of the two scans finds a difference.
            ASSERT_EQ(update.changes()[i].changed, !StructuresEqual(update.current()[c], before[c])) << "step " << step;
            follow(tree[i], update.changes()[i], update.current()[c]);
            ASSERT_EQ(tree[i], names(update.current()[c])) << "category " << i << " step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, RandomEdits,
                         testing::Values(EditRun{"small_text", 40, 3000, false},
                                         EditRun{"full_tables", 3200 * 2, 400, false},
                                         EditRun{"block_comments", 60, 3000, true},
                                         EditRun{"nasm", 60, 3000, false, Dialect::Nasm},
                                         EditRun{"gas", 60, 3000, false, Dialect::Gas},
                                         EditRun{"fasm", 60, 3000, false, Dialect::Fasm},
                                         EditRun{"nasm_full_tables", 3200 * 2, 300, false, Dialect::Nasm},
                                         EditRun{"gas_full_tables", 3200 * 2, 300, false, Dialect::Gas}),
                         [](const testing::TestParamInfo<EditRun>& info) { return std::string(info.param.name); });

// The cases where a full table must take items from the lines below, or give its last ones
// up, in a text of 3001 labels: the 3000th and 3001st on one line.
TEST(StructureLines, AFullTableTakesTheNextItemsAndGivesUpItsLast)
{
    std::string text;
    for (int i = 1; i < 3000; ++i)
        text += "l" + std::to_string(i) + ":\n";
    text += "last:more:\ntail:\n";
    EditedText edited(text);
    StructureUpdate update;
    update.update(TextLines(edited.text), edited.take());
    const CategoryTable& labels = update.current()[Category::Labels];
    ASSERT_EQ(labels.entry(3000).Name, "last");

    // The first label goes: the 3001st comes in from the same line as the last.
    edited.replace(0, 4, "");
    EXPECT_EQ(update.update(TextLines(edited.text), edited.take()), TreeAction::Update);
    EXPECT_EQ(labels.entry(2999).Name, "last");
    EXPECT_EQ(labels.entry(3000).Name, "last:more");
    EXPECT_EQ(labels.entry(3000).Line, 2999);

    // A label on a new first line pushes the last one out again.
    edited.replace(0, 0, "n1:\n");
    EXPECT_EQ(update.update(TextLines(edited.text), edited.take()), TreeAction::Update);
    EXPECT_EQ(labels.count(), 3000);
    EXPECT_EQ(labels.entry(1).Name, "n1");
    EXPECT_EQ(labels.entry(3000).Name, "last");
    // An edit below every item of a full table changes nothing.
    edited.replace(edited.text.size(), 0, "\nbelow:");
    EXPECT_EQ(update.update(TextLines(edited.text), edited.take()), TreeAction::Keep);

}

TEST(StructureLines, TheLastLineOfAFullTableLosesALabelAndTheNextLineGivesOne)
{
    std::string text;
    for (int i = 1; i <= 2997; ++i)
        text += "l" + std::to_string(i) + ":\n";
    EditedText edited(text + "a:b:c:\nd:\ne:\n");
    StructureUpdate update;
    update.update(TextLines(edited.text), edited.take());
    const CategoryTable& labels = update.current()[Category::Labels];
    ASSERT_EQ(labels.entry(3000).Name, "a:b:c");
    edited.replace(edited.text.find("a:b:c:") + 5, 1, "");
    update.update(TextLines(edited.text), edited.take());
    EXPECT_EQ(labels.entry(2999).Name, "a:b");
    EXPECT_EQ(labels.entry(3000).Name, "d");
    EXPECT_EQ(labels.entry(3000).Line, 2999);
}

TEST(StructureLines, AnEnterAboveMovesTheLinesAndTypingInsideAnInstructionKeepsThem)
{
    EditedText edited("start:\r\n  mov ax, 1\r\nnext:\r\n");
    StructureUpdate update;
    update.update(TextLines(edited.text), edited.take());
    edited.replace(19, 0, "2");
    EXPECT_EQ(update.update(TextLines(edited.text), edited.take()), TreeAction::Keep);
    edited.replace(0, 0, "\r\n");
    EXPECT_EQ(update.update(TextLines(edited.text), edited.take()), TreeAction::Update);
    const TableChange labels = update.changes()[std::size_t(Category::Labels)];
    // No node comes or goes: only lines moved.
    EXPECT_TRUE(labels.changed);
    EXPECT_EQ(labels.removed, labels.inserted);
    EXPECT_EQ(update.current()[Category::Labels].entry(2).Line, 4);
}

// What the editor says may not fit the lines held (a change it did not see): the whole text
// is scanned again rather than trusting it.
TEST(StructureLines, ChangesThatDoNotFitTheLinesHeldScanTheWholeText)
{
    StructureUpdate update;
    update.update("a:\nb:\n");
    ChangedLines none;
    EXPECT_EQ(update.update(TextLines("a:\nb:\nc:\n"), none), TreeAction::Update);
    EXPECT_EQ(update.current()[Category::Labels].count(), 3);
    ChangedLines tooMany;
    tooMany.note(0, 0, 11);
    EXPECT_EQ(update.update(TextLines("x:\n"), tooMany), TreeAction::Update);
    EXPECT_EQ(names(update.current()[Category::Labels]), std::vector<std::string>{"x"});
}

} // namespace
} // namespace vt
