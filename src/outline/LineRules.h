#pragma once
// The structure scan one line at a time: what a line yields (LineItems), what it hands on to
// the line below (LineState), and the rules that find both (LineRules). The incremental scan
// keeps one LineItems per line and asks the rules again only for lines an edit touched.
//
// A set of rules is a function of the line's text and the state that the lines above left;
// the state is opaque to everything but the rules. The fixed character rules carry nothing
// from line to line, so their state stays the initial one. Rules for an assembler with
// constructs that span lines (block comments, macro bodies) put what they must remember in
// the state; the incremental scan then rescans the lines below an edit for as long as the
// state they start with differs from the one they were scanned with.

#include "outline/StructureItem.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

struct LineState {
    std::uint32_t value = 0;

    bool operator==(const LineState&) const = default;
};

// The items of one line in the order the line yields them. They are packed into one string
// (category, kind and name, each text after its length), so a line with a short item or two
// keeps them in the string's own buffer and costs no allocation. A line keeps at most 3000
// items of a category: no more of them could ever be in a table.
class LineItems {
public:
    static constexpr int kMaxPerCategory = 3000;

    struct Item {
        Category category;
        std::string_view name;
        std::string_view kind;
    };

    void add(Category category, std::string_view name, std::string_view kind);
    void clear()
    {
        packed_.clear();
        counts_ = {};
    }
    bool empty() const { return packed_.empty(); }
    // The number of items of a category.
    int count(Category category) const { return counts_[static_cast<std::size_t>(category)]; }

    // Calls f(const Item&) for each item, in order; f returns false to stop.
    template <class F> void forEach(F&& f) const
    {
        std::size_t at = 0;
        while (at < packed_.size()) {
            Item item{static_cast<Category>(packed_[at++]), {}, {}};
            item.kind = text(at);
            item.name = text(at);
            if (!f(item))
                return;
        }
    }

    bool operator==(const LineItems&) const = default;

private:
    void appendText(std::string_view text);
    std::string_view text(std::size_t& at) const;

    std::string packed_;
    std::array<std::uint16_t, kCategoryCount> counts_{};
};

class LineRules {
public:
    virtual ~LineRules() = default;

    // Adds the items of one line (without its line break) to items, in the order the line
    // holds them. before is what the lines above left (the initial state on the first line);
    // the result is what this line leaves for the next.
    virtual LineState scan(std::string_view line, LineState before, LineItems& items) const = 0;
};

// The fixed character rules of ParseStructure.
const LineRules& FixedLineRules();

} // namespace vt
