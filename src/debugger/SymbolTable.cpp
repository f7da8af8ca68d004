/*
 * Keeps gdb's data symbols in one vector sorted by address and answers lookups from it. Loading
 * flattens the two symbol lists of the answer and sorts them; both the naming of an address and
 * the room of a label then rest on the same binary search. A lookup by name walks the vector
 * instead, since names are not its order.
 */
#include "debugger/SymbolTable.h"

#include "debugger/GdbValueText.h"
#include "debugger/MiRecord.h"

#include <algorithm>

namespace vt {

namespace {

// How telling a name is where several share an address: the assembler's own helper names
// (".", "..@7.strucstart", ".@7[strucstart]") least, the linker's markers (__bss_start,
// _edata) next, the program's labels most.
int rank(const std::string& name)
{
    if (name.empty() || name[0] == '.' || name.find('@') != std::string::npos || name.find('[') != std::string::npos)
        return 0;
    if (name[0] == '_' && name != "_start")
        return 1;
    return 2;
}

} // namespace

void SymbolTable::load(const MiValue& symbols)
{
    symbols_.clear();
    const auto take = [this](const MiValue& list) {
        for (const auto& item : list.items) {
            const std::optional<std::int64_t> address = ParseGdbInteger(item.second.str("address"));
            const std::string name = item.second.str("name");
            if (address && !name.empty())
                symbols_.push_back({std::uint64_t(*address), name});
        }
    };
    if (const MiValue* nondebug = symbols.find("nondebug"))
        take(*nondebug);
    if (const MiValue* debug = symbols.find("debug"))
        for (const auto& file : debug->items)
            if (const MiValue* list = file.second.find("symbols"))
                take(*list);
    // Both binary search and the walk back in nameOf depend on this order. Names of equal address
    // and rank stay as they were taken, the nondebug ones first.
    std::stable_sort(symbols_.begin(), symbols_.end(), [](const Symbol& a, const Symbol& b) {
        return a.address != b.address ? a.address < b.address : rank(a.name) > rank(b.name);
    });
}

std::size_t SymbolTable::after(std::uint64_t address) const
{
    // The result lies past every name that shares the address: with symbols at 16, 16 and 32,
    // address 16 gives index 2.
    return std::size_t(std::upper_bound(symbols_.begin(), symbols_.end(), address,
                                        [](std::uint64_t a, const Symbol& s) { return a < s.address; }) -
                       symbols_.begin());
}

std::string SymbolTable::nameOf(std::uint64_t address) const
{
    const std::size_t next = after(address);
    if (next == 0)
        return {};
    // The first of the names at that symbol's address is the most telling.
    std::size_t at = next - 1;
    while (at > 0 && symbols_[at - 1].address == symbols_[at].address)
        --at;
    const Symbol& s = symbols_[at];
    // Nothing bounds the last symbol, so an offset into it would name any higher address after it.
    if (next == symbols_.size() && address != s.address)
        return {};
    return address == s.address ? s.name : s.name + "+" + std::to_string(address - s.address);
}

std::optional<std::uint64_t> SymbolTable::addressOf(std::string_view name) const
{
    for (const Symbol& s : symbols_)
        if (s.name == name)
            return s.address;
    return std::nullopt;
}

std::uint64_t SymbolTable::roomOf(std::string_view name) const
{
    const std::optional<std::uint64_t> address = addressOf(name);
    if (!address)
        return 0;
    const std::size_t next = after(*address);
    // Since after() skips other names at the same address, an alias does not make the room 0; the
    // last symbol has no next one and gives 0.
    return next < symbols_.size() ? symbols_[next].address - *address : 0;
}

} // namespace vt
