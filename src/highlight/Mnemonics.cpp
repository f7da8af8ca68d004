#include "highlight/Mnemonics.h"

#include <array>
#include <cstdint>

namespace vt {

namespace {

constexpr unsigned N = kNasm, G = kGnuAs, F = kFasm;

// Lower case, each once, in alphabetical order.
constexpr Mnemonic kMnemonics[] = {
#include "highlight/MnemonicList.inc"
};

constexpr std::size_t kMaxLength = [] {
    std::size_t n = 0;
    for (const Mnemonic& m : kMnemonics)
        n = m.name.size() > n ? m.name.size() : n;
    return n;
}();

// Changes only A to Z, whatever the locale: 'Q' (81) becomes 81 - 65 + 97 = 113, which is 'q'.
// Digits, "_" and bytes of non-ASCII characters pass through unchanged. Being constexpr, it serves
// both the check in buildTable and the lookup at run time.
constexpr char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// FNV-1a of the lower-case word.
constexpr std::uint32_t hashOf(std::string_view word)
{
    std::uint32_t h = 2166136261u;
    for (char c : word) {
        // Without the cast a byte above 127 would be sign-extended where char is signed, and the
        // hash would differ between platforms.
        h ^= static_cast<unsigned char>(c);
        // Unsigned arithmetic wraps modulo 2^32, which the hash relies on; a signed type would
        // overflow, and that is not allowed in a constant expression.
        h *= 16777619u;
    }
    return h;
}

// Open addressing with linear probing, filled at compile time: a slot holds 1 + the index
// of its word, 0 when empty. A quarter full at most, so a miss usually stops at the first slot.
constexpr std::size_t kSlots = 16384;
static_assert(std::size(kMnemonics) * 4 <= kSlots && std::size(kMnemonics) < 65535);

// The 16-bit slots are wide enough because the assertion above keeps every index + 1 far below
// 65536. They start at zero, which marks each slot as empty before buildTable fills it.
struct HashTable {
    std::array<std::uint16_t, kSlots> slots{};
};

constexpr HashTable buildTable()
{
    HashTable table;
    for (std::size_t i = 0; i < std::size(kMnemonics); ++i) {
        const std::string_view word = kMnemonics[i].name;
        for (char c : word)
            if (c != lower(c))
                throw "a mnemonic is not in lower case";
        std::size_t s = hashOf(word) & (kSlots - 1);
        while (table.slots[s] != 0) {
            if (kMnemonics[table.slots[s] - 1].name == word)
                throw "a mnemonic is listed twice";
            s = (s + 1) & (kSlots - 1);
        }
        table.slots[s] = static_cast<std::uint16_t>(i + 1);
    }
    return table;
}

// constexpr forces the build at compile time, so there is no start-up cost and no dependence on
// the order in which static objects are initialised.
constexpr HashTable kTable = buildTable();

bool inList(std::string_view lowerWord)
{
    std::size_t s = hashOf(lowerWord) & (kSlots - 1);
    while (const std::uint16_t slot = kTable.slots[s]) {
        if (kMnemonics[slot - 1].name == lowerWord)
            return true;
        s = (s + 1) & (kSlots - 1);
    }
    return false;
}

} // namespace

bool IsMnemonic(std::string_view word)
{
    if (word.empty() || word.size() > kMaxLength)
        return false;
    char buffer[kMaxLength];
    for (std::size_t i = 0; i < word.size(); ++i)
        buffer[i] = lower(word[i]);
    const std::string_view w(buffer, word.size());
    return inList(w);
}

std::span<const Mnemonic> MnemonicList() { return kMnemonics; }

} // namespace vt
