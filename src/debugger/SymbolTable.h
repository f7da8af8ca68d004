#pragma once
// The program's data symbols as gdb lists them (-symbol-info-variables --include-nondebug),
// for naming an address that points into one (`line_buffer+5`), for finding a label's address
// without gdb's expression parser (which reads `msg.len` as a member), and for the room a
// label has up to the next one. A symbol reaches up to the next symbol's address; the last
// one names its own address only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct MiValue;

class SymbolTable {
public:
    // Replaces the table by the symbols of an answer's "symbols" tuple (its "debug" files'
    // symbols and its "nondebug" list).
    void load(const MiValue& symbols);
    void clear() { symbols_.clear(); }
    bool empty() const { return symbols_.empty(); }

    // "name" or "name+offset" for an address inside a symbol; empty when there is none.
    std::string nameOf(std::uint64_t address) const;
    std::optional<std::uint64_t> addressOf(std::string_view name) const;
    // Bytes from the symbol's address to the next symbol's; 0 when unknown.
    std::uint64_t roomOf(std::string_view name) const;

private:
    struct Symbol {
        std::uint64_t address;
        std::string name;
    };
    // Sorted by address; of the names at one address the most telling first.
    std::vector<Symbol> symbols_;
    // Index of the first symbol past address (upper bound).
    std::size_t after(std::uint64_t address) const;
};

} // namespace vt
