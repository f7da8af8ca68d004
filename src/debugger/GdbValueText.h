#pragma once
// Values as gdb writes them in its answers, read into numbers: an array of pointers
// ("{0x40100b <_start+11>, 0x1, 0x0 <repeats 5 times>}"), a vector register's lanes (the
// "v2_int64 = {...}" member of its union), and a vector register's bytes written again in the
// lanes the user picks. The readers take any text: what is not in the expected shape gives
// nothing, never a wrong number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct PointerValue {
    std::uint64_t value = 0;
    std::string symbol;  // gdb's "<_start+11>" without the brackets; empty when it gave none
};

// The elements of a printed array of pointers, repeats written out (up to limit elements).
// None when the text is not such an array.
std::optional<std::vector<PointerValue>> ParsePointerArray(std::string_view text, std::size_t limit = 4096);

// The bytes of a vector register (xmm 16, ymm 32, zmm 64) from its value in gdb's hexadecimal
// format, lane 0 first as in memory; empty when the text holds no "vN_int64" member.
std::vector<unsigned char> VectorRegisterBytes(std::string_view text);

enum class VectorFormat { Bytes, Words, Dwords, Qwords, Floats, Doubles };
inline constexpr int kVectorFormatCount = 6;

// The bytes as lanes of the format, lane 0 first, separated by blanks: integers in
// hexadecimal with all their digits, floating-point numbers in their shortest exact form.
std::string FormatVector(const std::vector<unsigned char>& bytes, VectorFormat format);

// A number gdb wrote, "0x..." or decimal (with a sign); none when the text is not one.
std::optional<std::int64_t> ParseGdbInteger(std::string_view text);

} // namespace vt
