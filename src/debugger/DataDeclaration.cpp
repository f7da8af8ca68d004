/*
 * Reads one source line and works out what it declares: the shape of a data label (element size,
 * count and kind) or the value expression of a named constant. ShapeOfDeclaration looks the
 * directive up in a table, finds it in the code before the comment, splits what follows into
 * operands and counts elements by the directive's mode. ConstantDefinition works apart from that
 * and cuts out the text of an expression without evaluating it. Its result is a view into the
 * caller's line, so that line must outlive it.
 */
#include "debugger/DataDeclaration.h"
#include "debugger/DataSyntax.h"

#include "platform/AsciiCase.h"

#include <algorithm>

namespace vt {

using namespace datasyntax;

namespace {

// A floating-point literal: digits with a point or an exponent (3.25, 1e10, 0f3.25 in GNU as,
// __float64__(...) is not one).
bool floatLiteral(std::string_view operand, bool gas)
{
    std::string_view s = operand;
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
        s.remove_prefix(1);
    // GNU as marks a float by its prefix, so 0f3.25 is accepted here; the digit loop below would
    // refuse it at the "f".
    if (gas && s.size() > 2 && s[0] == '0' && std::string_view("fFdDeErR").find(s[1]) != std::string_view::npos)
        return true;
    if (s.empty() || !isDigit(s[0]) || (s.size() > 1 && (s[1] == 'x' || s[1] == 'X')))
        return false;
    bool point = false;
    for (const char c : s) {
        if (c == '.' || c == 'e' || c == 'E')
            point = true;
        else if (!isDigit(c) && c != '_' && c != '+' && c != '-')
            return false;
    }
    // Digits alone stay an integer: 10 gives false, while 3.25 and 1e10 give true.
    return point;
}

// How the operands give the count: Define counts them, Reserve and Space evaluate the first,
// Common the second, Fill uses repeat and size, Strings adds up string lengths and StringsZero one
// more element for each string. Unknown leaves the count at 0.
enum class Mode { Define, Reserve, Space, Fill, Common, Strings, StringsZero, Unknown };

// One known directive. A name that starts with "." also selects GNU as's syntax for the whole
// line; unit is in bytes.
struct Directive {
    std::string_view name;
    int unit;
    Mode mode;
    DataKind kind;
};

// The kind here is a starting point: ShapeOfDeclaration may turn Integer into Float or Text after
// seeing the operands, but leaves Float and Text rows as they are.
constexpr Directive kDirectives[] = {
    {"db", 1, Mode::Define, DataKind::Integer},     {"dw", 2, Mode::Define, DataKind::Integer},
    {"du", 2, Mode::Define, DataKind::Integer},     {"dd", 4, Mode::Define, DataKind::Integer},
    {"dp", 6, Mode::Define, DataKind::Integer},     {"df", 6, Mode::Define, DataKind::Integer},
    {"dq", 8, Mode::Define, DataKind::Integer},     {"dt", 10, Mode::Define, DataKind::Integer},
    {"do", 16, Mode::Define, DataKind::Integer},    {"dy", 32, Mode::Define, DataKind::Integer},
    {"dz", 64, Mode::Define, DataKind::Integer},    {"resb", 1, Mode::Reserve, DataKind::Integer},
    {"resw", 2, Mode::Reserve, DataKind::Integer},  {"resd", 4, Mode::Reserve, DataKind::Integer},
    {"resq", 8, Mode::Reserve, DataKind::Integer},  {"rest", 10, Mode::Reserve, DataKind::Integer},
    {"reso", 16, Mode::Reserve, DataKind::Integer}, {"resy", 32, Mode::Reserve, DataKind::Integer},
    {"resz", 64, Mode::Reserve, DataKind::Integer}, {"rb", 1, Mode::Reserve, DataKind::Integer},
    {"rw", 2, Mode::Reserve, DataKind::Integer},    {"rd", 4, Mode::Reserve, DataKind::Integer},
    {"rp", 6, Mode::Reserve, DataKind::Integer},    {"rf", 6, Mode::Reserve, DataKind::Integer},
    {"rq", 8, Mode::Reserve, DataKind::Integer},    {"rt", 10, Mode::Reserve, DataKind::Integer},
    {"incbin", 1, Mode::Unknown, DataKind::Integer},
    {".byte", 1, Mode::Define, DataKind::Integer},  {".word", 2, Mode::Define, DataKind::Integer},
    {".short", 2, Mode::Define, DataKind::Integer}, {".hword", 2, Mode::Define, DataKind::Integer},
    {".2byte", 2, Mode::Define, DataKind::Integer}, {".int", 4, Mode::Define, DataKind::Integer},
    {".long", 4, Mode::Define, DataKind::Integer},  {".4byte", 4, Mode::Define, DataKind::Integer},
    {".quad", 8, Mode::Define, DataKind::Integer},  {".8byte", 8, Mode::Define, DataKind::Integer},
    {".octa", 16, Mode::Define, DataKind::Integer}, {".float", 4, Mode::Define, DataKind::Float},
    {".single", 4, Mode::Define, DataKind::Float},  {".double", 8, Mode::Define, DataKind::Float},
    {".ascii", 1, Mode::Strings, DataKind::Text},   {".asciz", 1, Mode::StringsZero, DataKind::Text},
    {".string", 1, Mode::StringsZero, DataKind::Text}, {".space", 1, Mode::Space, DataKind::Integer},
    {".skip", 1, Mode::Space, DataKind::Integer},   {".zero", 1, Mode::Space, DataKind::Integer},
    {".fill", 1, Mode::Fill, DataKind::Integer},    {".comm", 1, Mode::Common, DataKind::Integer},
    {".lcomm", 1, Mode::Common, DataKind::Integer},
};

// Compares without regard to case. The result points into the constant table, so it stays valid;
// null makes ShapeOfDeclaration return no shape.
const Directive* directiveNamed(std::string_view name)
{
    for (const Directive& d : kDirectives)
        if (iequals(d.name, name))
            return &d;
    return nullptr;
}

// The values that may stand beside a string without making the data integers: zero, tab, line
// feed, carriage return and printable ASCII.
bool textLike(std::int64_t v) { return v == 0 || v == 9 || v == 10 || v == 13 || (v >= 32 && v < 127); }

} // namespace

// Tries two layouts in turn: a directive followed by the name, then the name followed by "=" or
// equ. Keywords match in either case, the name must match exactly.
std::string_view ConstantDefinition(std::string_view line, std::string_view name)
{
    // Whatever the dialect: a ";" or "#" ends the expression (a comment, or GNU as's next
    // statement), as no count of a data label uses them.
    std::string_view code = line;
    for (std::size_t p = 0; p < code.size(); ++p)
        if (code[p] == ';' || code[p] == '#') {
            code = code.substr(0, p);
            break;
        }
    code = trim(code);
    // Takes the first word off s and leaves s trimmed at what follows. Stopping at "=" and "," as
    // well as at blanks splits NAME=80 into NAME and =80, and leaves ",80" of ".set NAME,80" for
    // the comma check below.
    const auto takeWord = [](std::string_view& s) {
        s = trim(s);
        std::size_t end = 0;
        while (end < s.size() && !isBlank(s[end]) && s[end] != ',' && s[end] != '=')
            ++end;
        const std::string_view w = s.substr(0, end);
        s.remove_prefix(end);
        s = trim(s);
        return w;
    };
    std::string_view rest = code;
    std::string_view first = takeWord(rest);
    if (iequals(first, "%define") || iequals(first, "%xdefine") || iequals(first, "%assign") ||
        iequals(first, ".set") || iequals(first, ".equ") || iequals(first, ".equiv") || iequals(first, ".eqv")) {
        const bool gasForm = first[0] == '.';
        if (takeWord(rest) != name)
            return {};
        if (gasForm) {
            if (rest.empty() || rest[0] != ',')
                return {};
            rest.remove_prefix(1);
        }
        return trim(rest);
    }
    // The name may be written as a label: NAME: equ 80.
    if (!first.empty() && first.back() == ':')
        first.remove_suffix(1);
    if (first != name)
        return {};
    if (!rest.empty() && rest[0] == '=') {
        rest.remove_prefix(1);
        return trim(rest);
    }
    const std::string_view keyword = takeWord(rest);
    if (iequals(keyword, "equ"))
        return rest;
    return {};
}

std::optional<DataShape> ShapeOfDeclaration(std::string_view directive, std::string_view line, const ConstantValue& constant)
{
    const Directive* d = directiveNamed(directive);
    if (!d)
        return std::nullopt;
    const bool gas = d->name[0] == '.';
    const std::string_view code = codeOf(line, gas);
    const std::size_t at = findWord(code, d->name, gas);
    DataShape shape{d->unit, 0, d->kind};
    // The directive is not in the code part of the line: its unit and kind still hold, with the
    // count left at 0 for unknown.
    if (at == std::string_view::npos)
        return shape;
    const std::string_view operandText = code.substr(at + d->name.size());
    const std::vector<std::string_view> operands = splitOperands(operandText, gas);
    const auto integer = [&](std::string_view e) { return EvaluateInteger(e, gas, constant); };
    // Accepts 1 to 2^40. A missing, zero, negative or larger value becomes 0, which stands for an
    // unknown count.
    const auto positive = [](std::optional<std::int64_t> v) -> std::uint64_t {
        return v && *v > 0 && *v <= (std::int64_t(1) << 40) ? std::uint64_t(*v) : 0;
    };

    switch (d->mode) {
    case Mode::Unknown:
        return shape;
    case Mode::Reserve:
    case Mode::Space:
    case Mode::Common: {
        // .comm and .lcomm name the symbol first, so the size is their second operand; resb 80 has
        // it first.
        const std::size_t which = d->mode == Mode::Common ? 1 : 0;
        if (operands.size() > which)
            shape.count = positive(integer(operands[which]));
        return shape;
    }
    case Mode::Fill: {
        // .fill repeat, size, value
        const std::uint64_t repeat = operands.empty() ? 0 : positive(integer(operands[0]));
        const std::uint64_t size = operands.size() > 1 ? positive(integer(operands[1])) : 1;
        // ".fill 3, 4, 0" gives 3 elements of 4 bytes. A size that is no common integer width
        // falls back to single bytes: ".fill 2, 3" gives 6 elements of 1 byte.
        if (size == 1 || size == 2 || size == 4 || size == 8) {
            shape.unit = int(size);
            shape.count = repeat;
        } else {
            shape.count = repeat * size;
        }
        return shape;
    }
    case Mode::Strings:
    case Mode::StringsZero:
    case Mode::Define:
        break;
    }

    std::uint64_t count = 0;
    // One operand that cannot be counted clears this, and the final count is then 0 instead of a
    // partial sum.
    bool known = true;
    bool strings = false;
    bool textValues = true;
    bool floats = false;
    for (const std::string_view op : operands) {
        if (op.empty()) {
            known = false;
            continue;
        }
        if (quote(op[0], gas)) {
            std::string bytes;
            const std::size_t end = readString(op, 0, escaped(op[0], gas), &bytes);
            // A string counts as one when nothing follows its closing quote; otherwise the operand
            // goes on to the expression handling below.
            if (trim(op.substr(std::min(end, op.size()))).empty()) {
                // A string fills whole elements, the last padded with zeros.
                strings = true;
                // Rounds up: dw "abc" has 3 bytes in units of 2, so (3 + 1) / 2 = 2 elements. For
                // .asciz "abc" it is 3, plus 1 for the closing zero.
                const std::uint64_t units = (bytes.size() + std::size_t(d->unit) - 1) / std::size_t(d->unit);
                count += units + (d->mode == Mode::StringsZero ? 1 : 0);
                continue;
            }
        }
        if (d->mode != Mode::Define) {
            known = false;
            continue;
        }
        // FASM's "n dup (values)".
        if (const std::size_t dup = findWord(op, "dup", gas); dup != std::string_view::npos && !gas) {
            // "3 dup (1, 2)" gives times 3 and each 2, so 6 elements. The operand arrives whole
            // because splitOperands does not split inside parentheses.
            const std::uint64_t times = positive(integer(op.substr(0, dup)));
            std::string_view inner = trim(op.substr(dup + 3));
            if (inner.size() >= 2 && inner.front() == '(' && inner.back() == ')')
                inner = inner.substr(1, inner.size() - 2);
            const std::uint64_t each = std::max<std::size_t>(1, splitOperands(inner, gas).size());
            if (times == 0)
                known = false;
            count += times * each;
            textValues = false;
            continue;
        }
        ++count;
        // An element without a value: it is counted but says nothing about the kind.
        if (op == "?")
            continue;
        if (floatLiteral(op, gas)) {
            floats = true;
            continue;
        }
        // An operand that cannot be evaluated, such as a label's address, still counts as one
        // element; it just rules out text.
        const std::optional<std::int64_t> v = integer(op);
        if (!v || !textLike(*v))
            textValues = false;
    }
    if (d->mode != Mode::Define)
        strings = true;
    // "times n db ..." before the directive (NASM).
    if (!gas) {
        const std::string_view before = code.substr(0, at);
        if (const std::size_t t = findWord(before, "times", gas); t != std::string_view::npos) {
            // The repeat applies to the whole operand list: "times 3 db 1, 2" gives 2 * 3 = 6.
            const std::uint64_t times = positive(integer(trim(before.substr(t + 5))));
            count *= times;
            if (times == 0)
                known = false;
        }
    }
    shape.count = known ? count : 0;
    if (d->kind == DataKind::Integer) {
        // FormatData's float branch reads 4, 8 or 10 bytes, so a float literal in an element of
        // another size must leave the kind at Integer. Text needs at least one string: db "Frame",
        // 10, 0 becomes 7 elements of text, while db 65, 66 stays Integer.
        if (floats && (d->unit == 4 || d->unit == 8 || d->unit == 10))
            shape.kind = DataKind::Float;
        else if (d->unit == 1 && strings && textValues)
            shape.kind = DataKind::Text;
    }
    return shape;
}

} // namespace vt
