#pragma once
// What the source says of a data label: the size of its elements, how many there are and
// whether they are integers, floating-point numbers or text, read from the line that declares
// it (`title db "Frame", 10, 0`, `buffer resb LINE_MAX`, `pi: .double 3.25`), and its bytes
// written the way the user picks. NASM's and FASM's directives (db ... dz, resb ... resz,
// rb ... rt, du, dp, df, times, dup) and GNU as's (.byte ... .octa, .ascii, .asciz, .string,
// .float, .double, .space, .skip, .zero, .fill, .comm, .lcomm) are known; a directive name
// that starts with "." is read in GNU as's syntax (its numbers and escapes), any other in
// NASM's and FASM's.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

enum class DataKind { Integer, Float, Text };

struct DataShape {
    int unit = 1;            // bytes of one element: 1, 2, 4, 6, 8, 10, 16, 32 or 64
    std::uint64_t count = 0; // elements; 0 when the source does not tell (a count the reader
                             // could not work out, `$ - message`, incbin)
    DataKind kind = DataKind::Integer;

    std::uint64_t bytes() const { return count * std::uint64_t(unit); }
    bool operator==(const DataShape&) const = default;
};

// A constant of the source by name (`LINE_MAX equ 80`); none when there is no such constant
// or its value cannot be worked out.
using ConstantValue = std::function<std::optional<std::int64_t>(std::string_view name)>;

// The shape the declaration gives. directive is the data directive as the object tree has it,
// in lower case ("db", "resb", ".ascii"); line is the source line that holds the declaration.
// None when the directive is not a data directive.
std::optional<DataShape> ShapeOfDeclaration(std::string_view directive, std::string_view line,
                                            const ConstantValue& constant = {});

// The value of an integer expression of the source (numbers, names of constants, + - * / %
// << >> & | ^ ~ and parentheses); none when it holds anything else, `$` included, or
// divides by zero. gas: GNU as's numbers (a leading 0 is octal) instead of NASM's and FASM's
// (50h, 0b101, 1_000).
std::optional<std::int64_t> EvaluateInteger(std::string_view expression, bool gas, const ConstantValue& constant = {});

// The value expression of a constant's defining line: `NAME equ 80`, `%define NAME 80`,
// `%assign NAME 80`, `NAME = 80`, `.set NAME, 80`, `.equ NAME, 80`; empty when the line does
// not define name.
std::string_view ConstantDefinition(std::string_view line, std::string_view name);

enum class WatchFormat { Natural, Hex, Decimal, Character };
inline constexpr int kWatchFormatCount = 4;

// The bytes of a data label as its shape says: Natural shows text as a quoted string,
// floating-point numbers as numbers and integers in signed decimal; Hex and Decimal each
// element as an integer; Character every byte as a quoted string. More than one element goes
// in braces; more than limit elements end in "...".
std::string FormatData(const std::vector<unsigned char>& bytes, const DataShape& shape, WatchFormat format,
                       std::size_t limit = 64);

// Text between quotes with the bytes that are not printable ASCII as escapes (\n, \t, \r,
// \0, \xNN).
std::string QuotedBytes(const unsigned char* bytes, std::size_t size);

} // namespace vt
