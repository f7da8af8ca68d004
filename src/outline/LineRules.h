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

// How an item of a dialect's rules depends on other lines, for the items whose category the
// line alone cannot tell. Plain items are what the line says.
enum class ItemRole : std::uint8_t {
    Plain,
    // A label that is a procedure when other lines say so of its name (LineRules::promoted).
    CodeLabel,
    // The same, from a word alone on its line: no item when its name is a macro of the text.
    BareLabel,
    // A local label under the nearest code label above: in that label's category, depth 1.
    CodeChild,
};

// What a line says of a name, for the rules of other lines.
enum class NameFact : std::uint8_t { Called, Global, Function, Macro };

// The items of one line in the order the line yields them, and the facts it states of names.
// They are packed into one string (a header byte, then kind and name, each text after its
// length), so a line with a short item or two keeps them in the string's own buffer and costs
// no allocation. A line keeps at most 3000 items of a category: no more of them could ever be
// in a table.
class LineItems {
public:
    static constexpr int kMaxPerCategory = 3000;

    struct Item {
        Category category;
        std::string_view name;
        std::string_view kind;
        std::uint8_t depth = 0;
        ItemRole role = ItemRole::Plain;
    };

    void add(Category category, std::string_view name, std::string_view kind, std::uint8_t depth = 0,
             ItemRole role = ItemRole::Plain);
    void addFact(NameFact fact, std::string_view name);
    void clear()
    {
        packed_.clear();
        counts_ = {};
        crossLine_ = false;
    }
    bool empty() const { return packed_.empty(); }
    // The number of items of a category.
    int count(Category category) const { return counts_[static_cast<std::size_t>(category)]; }
    // Whether the line holds a fact or an item that is not plain: what other lines say.
    bool crossLine() const { return crossLine_; }

    // Calls f(const Item&) for each item, in order; f returns false to stop.
    template <class F> void forEach(F&& f) const
    {
        std::size_t at = 0;
        while (at < packed_.size()) {
            const auto header = static_cast<unsigned char>(packed_[at++]);
            const std::string_view kind = text(at);
            const std::string_view name = text(at);
            if ((header & kCategoryBits) == kFactCategory)
                continue;
            const Item item{static_cast<Category>(header & kCategoryBits), name, kind,
                            static_cast<std::uint8_t>((header >> kDepthShift) & 1u),
                            static_cast<ItemRole>((header >> kRoleShift) & 3u)};
            if (!f(item))
                return;
        }
    }
    // Calls f(NameFact, std::string_view name) for each fact, in order.
    template <class F> void forEachFact(F&& f) const
    {
        if (!crossLine_)
            return;
        std::size_t at = 0;
        while (at < packed_.size()) {
            const auto header = static_cast<unsigned char>(packed_[at++]);
            text(at);
            const std::string_view name = text(at);
            if ((header & kCategoryBits) == kFactCategory)
                f(static_cast<NameFact>((header >> kRoleShift) & 3u), name);
        }
    }

    bool operator==(const LineItems&) const = default;

private:
    static constexpr unsigned kCategoryBits = 7;
    static constexpr unsigned kFactCategory = 7;
    static constexpr unsigned kRoleShift = 3;
    static constexpr unsigned kDepthShift = 5;

    void appendText(std::string_view text);
    std::string_view text(std::size_t& at) const;

    std::string packed_;
    std::array<std::uint16_t, kCategoryCount> counts_{};
    bool crossLine_ = false;
};

// What the lines of a text say of one name (how many of them say each fact).
struct NameFacts {
    int called = 0;
    int global = 0;
    int function = 0;
    int macro = 0;

    bool none() const { return called == 0 && global == 0 && function == 0 && macro == 0; }
};

class LineRules {
public:
    virtual ~LineRules() = default;

    // Adds the items of one line (without its line break) to items, in the order the line
    // holds them. before is what the lines above left (the initial state on the first line);
    // the result is what this line leaves for the next.
    virtual LineState scan(std::string_view line, LineState before, LineItems& items) const = 0;

    // Rules whose lines yield facts and items that are not plain: the scan then keeps the
    // facts of the whole text and sorts those items by them.
    virtual bool crossLine() const { return false; }
    // Whether a code label of a name with these facts is a procedure.
    virtual bool promoted(const NameFacts&) const { return false; }
};

// The fixed character rules of ParseStructure.
const LineRules& FixedLineRules();

} // namespace vt
