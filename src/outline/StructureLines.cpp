#include "outline/StructureLines.h"

#include <algorithm>
#include <utility>

namespace vt {

namespace {

constexpr int kCapacity = CategoryTable::kCapacity;

// The number of entries on lines before line (from 1): the table is in line order.
int countBefore(const CategoryTable& table, std::int32_t line)
{
    int low = 0;
    int high = table.count();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (table.entry(mid + 1).Line < line)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

} // namespace

std::uint32_t StructureLines::scanLine(std::string_view text, LineState& state)
{
    std::uint32_t block;
    if (!freeBlocks_.empty()) {
        block = freeBlocks_.back();
        freeBlocks_.pop_back();
    } else {
        block = static_cast<std::uint32_t>(blocks_.size());
        blocks_.emplace_back();
    }
    state = rules_->scan(text, state, blocks_[block]);
    if (!blocks_[block].empty())
        return block;
    freeBlocks_.push_back(block);
    return 0;
}

void StructureLines::release(std::uint32_t block)
{
    if (block == 0)
        return;
    blocks_[block].clear();
    freeBlocks_.push_back(block);
}

void StructureLines::setRules(const LineRules& rules)
{
    rules_ = &rules;
    lines_.clear();
    blocks_.resize(1);
    blocks_[0].clear();
    freeBlocks_.clear();
    facts_.clear();
}

void StructureLines::countFacts(std::uint32_t block, int delta)
{
    blocks_[block].forEachFact([&](NameFact fact, std::string_view name) {
        auto it = facts_.find(name);
        if (it == facts_.end())
            it = facts_.emplace(std::string(name), NameFacts{}).first;
        NameFacts& f = it->second;
        switch (fact) {
        case NameFact::Called: f.called += delta; break;
        case NameFact::Global: f.global += delta; break;
        case NameFact::Function: f.function += delta; break;
        case NameFact::Macro: f.macro += delta; break;
        }
        if (f.none())
            facts_.erase(it);
    });
}

NameFacts StructureLines::factsOf(std::string_view name) const
{
    const auto it = facts_.find(name);
    return it == facts_.end() ? NameFacts{} : it->second;
}

void StructureLines::derive(unsigned mask, StructureTables& tables) const
{
    int open = 0;
    for (Category c : kCategories)
        if (mask & (1u << static_cast<unsigned>(c))) {
            tables[c].clear();
            ++open;
        }
    // The category of the last code label above, which its local labels share.
    bool haveCodeParent = false;
    Category codeParent = Category::Labels;
    for (std::size_t i = 0; i < lines_.size() && open > 0; ++i) {
        if (lines_[i].items == 0)
            continue;
        blocks_[lines_[i].items].forEach([&](const LineItems::Item& item) {
            Category category = item.category;
            std::uint8_t depth = item.depth;
            switch (item.role) {
            case ItemRole::Plain: break;
            case ItemRole::BareLabel:
                if (factsOf(item.name).macro > 0)
                    return true;
                [[fallthrough]];
            case ItemRole::CodeLabel:
                category = rules_->promoted(factsOf(item.name)) ? Category::Procedures : Category::Labels;
                codeParent = category;
                haveCodeParent = true;
                break;
            case ItemRole::CodeChild:
                category = haveCodeParent ? codeParent : Category::Labels;
                depth = haveCodeParent ? 1 : 0;
                break;
            }
            if (!(mask & (1u << static_cast<unsigned>(category))))
                return true;
            CategoryTable& table = tables[category];
            if (table.count() < kCapacity && table.add(item.name, item.kind, static_cast<std::int32_t>(i + 1), depth)
                && table.count() == kCapacity)
                --open;
            return true;
        });
    }
}

void StructureLines::scanAll(const LineSource& source, StructureTables& tables)
{
    lines_.clear();
    blocks_.resize(1);
    freeBlocks_.clear();
    facts_.clear();
    lines_.reserve(static_cast<std::size_t>(source.lineCount()));
    LineState state;
    const bool crossLine = rules_->crossLine();
    source.readLines(0, source.lineCount(), [&](std::string_view text) {
        Line line;
        line.items = scanLine(text, state);
        line.after = state;
        lines_.push_back(line);
        if (crossLine && line.items != 0 && blocks_[line.items].crossLine())
            countFacts(line.items, +1);
    });
    derive((1u << kCategoryCount) - 1, tables);
}

TableChanges StructureLines::replaceLines(int first, int removed, int inserted, const LineSource& source,
                                          StructureTables& tables)
{
    const int oldCount = lineCount();
    scanned_.clear();
    LineState state = first > 0 ? lines_[static_cast<std::size_t>(first - 1)].after : LineState{};
    const auto scanInto = [&](std::string_view text) {
        Line line;
        line.items = scanLine(text, state);
        line.after = state;
        scanned_.push_back(line);
    };
    source.readLines(first, inserted, scanInto);
    // A source that gave fewer lines than it has would leave places without a line.
    while (scanned_.size() < static_cast<std::size_t>(inserted))
        scanInto({});
    // A line below starts with another state than it was scanned with: it is scanned again,
    // and so on until the state is the one the next line had.
    int end = first + removed;
    const auto stateBefore = [this](int line) {
        return line > 0 ? lines_[static_cast<std::size_t>(line - 1)].after : LineState{};
    };
    while (end < oldCount && !(state == stateBefore(end))) {
        const std::size_t before = scanned_.size();
        source.readLines(first + inserted, 1, scanInto);
        if (scanned_.size() == before)
            scanInto({});
        ++end;
        ++removed;
        ++inserted;
    }

    // Facts or items that depend on other lines, or labels and procedures, before the edit or
    // after it: the labels and procedures are sorted again from every line's items (a table
    // that lost items would otherwise take the next ones from lines whose items are not sorted).
    bool sortAgain = false;
    if (rules_->crossLine()) {
        const auto touches = [this](std::uint32_t block) {
            const LineItems& items = blocks_[block];
            return items.crossLine() || items.count(Category::Labels) > 0 || items.count(Category::Procedures) > 0;
        };
        for (int i = first; i < end; ++i)
            if (const std::uint32_t block = lines_[static_cast<std::size_t>(i)].items; block != 0) {
                sortAgain = sortAgain || touches(block);
                if (blocks_[block].crossLine())
                    countFacts(block, -1);
            }
        for (const Line& line : scanned_)
            if (line.items != 0) {
                sortAgain = sortAgain || touches(line.items);
                if (blocks_[line.items].crossLine())
                    countFacts(line.items, +1);
            }
    }
    for (int i = first; i < end; ++i)
        release(lines_[static_cast<std::size_t>(i)].items);
    const auto at = lines_.begin() + first;
    if (inserted > removed)
        lines_.insert(at + removed, static_cast<std::size_t>(inserted - removed), Line{});
    else if (removed > inserted)
        lines_.erase(at + inserted, at + removed);
    std::copy(scanned_.begin(), scanned_.end(), lines_.begin() + first);

    TableChanges changes;
    const auto sorted = [](Category c) { return c == Category::Labels || c == Category::Procedures; };
    for (Category c : kCategories)
        if (!sortAgain || !sorted(c))
            changes[static_cast<std::size_t>(c)] = splice(c, first, removed, inserted, tables[c]);
    if (sortAgain) {
        if (!derived_)
            derived_ = std::make_unique<StructureTables>();
        derive((1u << static_cast<unsigned>(Category::Labels)) | (1u << static_cast<unsigned>(Category::Procedures)),
               *derived_);
        for (Category c : {Category::Labels, Category::Procedures}) {
            changes[static_cast<std::size_t>(c)] = ChangeBetween(tables[c], (*derived_)[c]);
            std::swap(tables[c], (*derived_)[c]);
        }
    }
    return changes;
}

void StructureLines::collect(Category category, int line, std::vector<Found>& out) const
{
    const std::uint32_t block = lines_[static_cast<std::size_t>(line)].items;
    if (block == 0 || blocks_[block].count(category) == 0)
        return;
    blocks_[block].forEach([&](const LineItems::Item& item) {
        if (item.category == category)
            out.push_back({item.name, item.kind, static_cast<std::int32_t>(line + 1), item.depth});
        return true;
    });
}

// The items of a category that follow a place in the text, into refill_: from line (from 0),
// past the first skip items of the category there, until need of them are found.
void StructureLines::refill(Category category, int line, int skip, int need)
{
    for (; line < lineCount() && need > 0; ++line, skip = 0) {
        const std::uint32_t block = lines_[static_cast<std::size_t>(line)].items;
        if (block == 0 || blocks_[block].count(category) <= skip)
            continue;
        blocks_[block].forEach([&](const LineItems::Item& item) {
            if (item.category != category)
                return true;
            if (skip > 0) {
                --skip;
                return true;
            }
            refill_.push_back({item.name, item.kind, static_cast<std::int32_t>(line + 1), item.depth});
            return --need > 0;
        });
    }
}

// One table after lines_ took the edit. In entry numbers (from 1): entries 1 to p are on lines
// above the edit and stay; p + 1 to q were on the lines it replaced; q + 1 to n are below it
// and move by the lines it added. The table now is entries 1 to p, the items of the replaced
// lines, entries q + 1 to n moved, and, for a table that was full (more items may follow),
// the next items of the text; the first 3000 of those.
TableChange StructureLines::splice(Category category, int first, int removed, int inserted, CategoryTable& table)
{
    const int n = table.count();
    const auto firstLine = static_cast<std::int32_t>(first + 1);
    const int p = countBefore(table, firstLine);
    // A full table whose items all stand above the edit keeps them.
    if (n == kCapacity && p == n)
        return {};
    const int q = countBefore(table, firstLine + removed);
    const int shift = inserted - removed;
    // More than the table has room for below p would never be read.
    inserted_.clear();
    for (int line = first; line < first + inserted && int(inserted_.size()) < kCapacity - p; ++line)
        collect(category, line, inserted_);
    if (int(inserted_.size()) > kCapacity - p)
        inserted_.resize(static_cast<std::size_t>(kCapacity - p));
    const int added = static_cast<int>(inserted_.size());
    const int kept = n - q;

    refill_.clear();
    if (n == kCapacity && p + added + kept < kCapacity) {
        // From just after the last item of the table so far: the same line may hold more.
        int line = 0;
        int skip = 0;
        const auto runBack = [&](int from, int down, auto lineOf) {
            int run = 0;
            while (from - run > down && lineOf(from - run) == lineOf(from))
                ++run;
            return run;
        };
        if (kept > 0) {
            line = table.entry(n).Line + shift - 1;
            skip = runBack(n, q, [&](int k) { return table.entry(k).Line; });
        } else if (added > 0) {
            line = inserted_.back().line - 1;
            skip = runBack(added - 1, -1, [&](int k) { return inserted_[static_cast<std::size_t>(k)].line; });
        } else if (p > 0) {
            line = table.entry(p).Line - 1;
            skip = runBack(p, 0, [&](int k) { return table.entry(k).Line; });
        }
        refill(category, line, skip, kCapacity - (p + added + kept));
    }
    const int count = std::min(kCapacity, p + added + kept + static_cast<int>(refill_.size()));
    const int taken = std::min(added, kCapacity - p);

    // Entry k of the table now, for k above p.
    const auto now = [&](int k) -> Found {
        int j = k - p - 1;
        if (j < added)
            return inserted_[static_cast<std::size_t>(j)];
        j -= added;
        if (j < kept) {
            const strct& e = table.entry(q + 1 + j);
            return {e.Name, e.Kind, e.Line + shift, e.Depth};
        }
        return refill_[static_cast<std::size_t>(j - kept)];
    };
    const auto differs = [&](int k) {
        const strct& e = table.entry(k);
        const Found f = now(k);
        return e.Line != f.line || e.Name != f.name || e.Kind != f.kind || e.Depth != f.depth;
    };
    bool changed = count != n;
    for (int k = p + 1; !changed && k <= p + taken; ++k)
        changed = differs(k);
    // Below the new items the entries are the old ones unless they moved.
    const bool restSame = shift == 0 && added == q - p;
    for (int k = p + taken + 1; !changed && !restSame && k <= count; ++k)
        changed = differs(k);
    if (!changed)
        return {};

    const int keptNow = std::min(kept, kCapacity - p - taken);
    const int move = taken - (q - p);
    if (move > 0)
        for (int k = q + keptNow; k > q; --k)
            table.entryToWrite(k + move) = std::move(table.entryToWrite(k));
    else if (move < 0)
        for (int k = q + 1; k <= q + keptNow; ++k)
            table.entryToWrite(k + move) = std::move(table.entryToWrite(k));
    const auto write = [&](int k, const Found& f) {
        strct& e = table.entryToWrite(k);
        e.Name.assign(f.name);
        e.Kind.assign(f.kind);
        e.Line = f.line;
        e.Depth = f.depth;
    };
    for (int j = 0; j < taken; ++j)
        write(p + 1 + j, inserted_[static_cast<std::size_t>(j)]);
    if (shift != 0)
        for (int k = p + taken + 1; k <= p + taken + keptNow; ++k)
            table.entryToWrite(k).Line += shift;
    int last = p + taken + keptNow;
    for (std::size_t j = 0; j < refill_.size() && last < kCapacity; ++j)
        write(++last, refill_[j]);
    table.setCount(last);
    return {true, p, q - p, taken};
}

} // namespace vt
