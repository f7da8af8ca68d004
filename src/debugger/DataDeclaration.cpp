#include "debugger/DataDeclaration.h"

#include "platform/AsciiCase.h"

#include <charconv>
#include <cstring>

namespace vt {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.' || c == '?' || c == '@' ||
           static_cast<unsigned char>(c) >= 0x80;
}
bool isNameChar(char c) { return isNameStart(c) || isDigit(c) || c == '$' || c == '#' || c == '~'; }

// The end of the string that starts with its quote at at (one past the closing quote, or the
// end of the text), and its bytes into out when given. escapes: a backslash escapes the next
// character, with C's escapes.
std::size_t readString(std::string_view text, std::size_t at, bool escapes, std::string* out)
{
    const char quote = text[at];
    std::size_t p = at + 1;
    while (p < text.size()) {
        const char c = text[p++];
        if (c == quote)
            return p;
        if (c != '\\' || !escapes || p >= text.size()) {
            if (out)
                *out += c;
            continue;
        }
        const char e = text[p++];
        int value = -1;
        switch (e) {
        case 'n': value = '\n'; break;
        case 't': value = '\t'; break;
        case 'r': value = '\r'; break;
        case 'a': value = '\a'; break;
        case 'b': value = '\b'; break;
        case 'f': value = '\f'; break;
        case 'v': value = '\v'; break;
        case 'e': value = 27; break;
        case 'x': {
            value = 0;
            int digits = 0;
            while (p < text.size() && digits < 2 && hexDigit(text[p]) >= 0) {
                value = value * 16 + hexDigit(text[p++]);
                ++digits;
            }
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                value = e - '0';
                for (int i = 0; i < 2 && p < text.size() && text[p] >= '0' && text[p] <= '7'; ++i)
                    value = value * 8 + (text[p++] - '0');
            } else {
                value = static_cast<unsigned char>(e);
            }
        }
        if (out)
            *out += static_cast<char>(value & 0xFF);
    }
    return p;
}

bool quote(char c, bool gas) { return c == '"' || (!gas && (c == '\'' || c == '`')); }
bool escaped(char quoteChar, bool gas) { return gas || quoteChar == '`'; }

// The text before the comment (and, for GNU as, before the end of the first statement).
std::string_view codeOf(std::string_view line, bool gas)
{
    for (std::size_t p = 0; p < line.size(); ++p) {
        const char c = line[p];
        if (quote(c, gas)) {
            p = readString(line, p, escaped(c, gas), nullptr) - 1;
            continue;
        }
        if (gas && c == '\'') {
            ++p;  // a character constant: 'c
            if (p < line.size() && line[p] == '\\')
                ++p;
            continue;
        }
        if (c == ';' || (gas && c == '#') || (gas && c == '/' && p + 1 < line.size() && line[p + 1] == '*'))
            return line.substr(0, p);
    }
    return line;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The operands of text split at the commas outside strings and parentheses.
std::vector<std::string_view> splitOperands(std::string_view text, bool gas)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t p = 0; p <= text.size(); ++p) {
        if (p == text.size() || (text[p] == ',' && depth == 0)) {
            out.push_back(trim(text.substr(start, p - start)));
            start = p + 1;
            continue;
        }
        const char c = text[p];
        if (quote(c, gas))
            p = readString(text, p, escaped(c, gas), nullptr) - 1;
        else if (c == '(' || c == '[')
            ++depth;
        else if ((c == ')' || c == ']') && depth > 0)
            --depth;
    }
    if (out.size() == 1 && out[0].empty())
        out.clear();
    return out;
}

// The word at p (a name or a number), as far as it goes.
std::string_view wordAt(std::string_view text, std::size_t p)
{
    std::size_t end = p;
    while (end < text.size() && isNameChar(text[end]))
        ++end;
    return text.substr(p, end - p);
}

// Where the word equal to lower (lower case) stands alone in text, outside strings; npos if not.
std::size_t findWord(std::string_view text, std::string_view lower, bool gas)
{
    for (std::size_t p = 0; p < text.size(); ++p) {
        const char c = text[p];
        if (quote(c, gas)) {
            p = readString(text, p, escaped(c, gas), nullptr) - 1;
            continue;
        }
        if (!isNameChar(c) || (p > 0 && isNameChar(text[p - 1])))
            continue;
        const std::string_view w = wordAt(text, p);
        if (iequals(w, lower))
            return p;
        p += w.empty() ? 0 : w.size() - 1;
    }
    return std::string_view::npos;
}

// ---- Integer expressions -------------------------------------------------------------

class Expression {
public:
    Expression(std::string_view text, bool gas, const ConstantValue& constant) : s_(text), gas_(gas), constant_(constant) {}

    std::optional<std::int64_t> evaluate()
    {
        const std::optional<std::int64_t> v = binary(0);
        skip();
        if (!v || at_ != s_.size())
            return std::nullopt;
        return v;
    }

private:
    void skip()
    {
        while (at_ < s_.size() && isBlank(s_[at_]))
            ++at_;
    }

    // Operators by precedence, loosest first.
    int precedence(std::string_view op) const
    {
        if (op == "|") return 1;
        if (op == "^") return 2;
        if (op == "&") return 3;
        if (op == "<<" || op == ">>") return 4;
        if (op == "+" || op == "-") return 5;
        if (op == "*" || op == "/" || op == "//" || op == "%" || op == "%%") return 6;
        return 0;
    }

    std::string_view peekOperator()
    {
        skip();
        for (const std::string_view op : {"<<", ">>", "//", "%%", "|", "^", "&", "+", "-", "*", "/", "%"})
            if (s_.substr(at_, op.size()) == op)
                return op;
        return {};
    }

    std::optional<std::int64_t> binary(int level)
    {
        if (++depth_ > 64)
            return std::nullopt;
        std::optional<std::int64_t> left = unary();
        while (left) {
            const std::string_view op = peekOperator();
            const int p = precedence(op);
            if (p == 0 || p <= level)
                break;
            at_ += op.size();
            const std::optional<std::int64_t> right = binary(p);
            if (!right)
                return std::nullopt;
            const auto l = static_cast<std::uint64_t>(*left);
            const auto r = static_cast<std::uint64_t>(*right);
            if (op == "|") left = std::int64_t(l | r);
            else if (op == "^") left = std::int64_t(l ^ r);
            else if (op == "&") left = std::int64_t(l & r);
            else if (op == "<<") left = r >= 64 ? 0 : std::int64_t(l << r);
            else if (op == ">>") left = r >= 64 ? 0 : std::int64_t(l >> r);
            else if (op == "+") left = std::int64_t(l + r);
            else if (op == "-") left = std::int64_t(l - r);
            else if (op == "*") left = std::int64_t(l * r);
            else {
                if (*right == 0 || (*left == INT64_MIN && *right == -1))
                    return std::nullopt;
                left = (op == "%" || op == "%%") ? *left % *right : *left / *right;
            }
        }
        --depth_;
        return left;
    }

    std::optional<std::int64_t> unary()
    {
        skip();
        if (at_ >= s_.size() || ++depth_ > 64)
            return std::nullopt;
        const char c = s_[at_];
        std::optional<std::int64_t> v;
        if (c == '-' || c == '+' || c == '~') {
            ++at_;
            v = unary();
            if (v && c == '-')
                v = std::int64_t(0 - static_cast<std::uint64_t>(*v));
            else if (v && c == '~')
                v = ~*v;
        } else if (c == '(') {
            ++at_;
            v = binary(0);
            skip();
            if (at_ >= s_.size() || s_[at_] != ')')
                return std::nullopt;
            ++at_;
        } else if (gas_ ? c == '\'' : quote(c, false)) {
            v = character();
        } else if (isDigit(c) || (c == '$' && !gas_ && at_ + 1 < s_.size() && isDigit(s_[at_ + 1]))) {
            v = number();
        } else if (isNameStart(c)) {
            const std::string_view name = wordAt(s_, at_);
            at_ += name.size();
            if (!constant_)
                return std::nullopt;
            v = constant_(name);
        }
        --depth_;
        return v;
    }

    // A character constant: 'AB' is the bytes A, B in memory order (NASM), 'c one byte (GNU as).
    std::optional<std::int64_t> character()
    {
        std::string bytes;
        if (gas_ && s_[at_] == '\'') {
            // 'c or '\n: one character, no closing quote.
            std::string_view rest = s_.substr(at_ + 1);
            if (rest.empty())
                return std::nullopt;
            std::string escapedText = "\"" + std::string(rest.substr(0, rest[0] == '\\' ? 2 : 1)) + "\"";
            readString(escapedText, 0, true, &bytes);
            at_ += 1 + (rest[0] == '\\' ? 2 : 1);
        } else {
            const char q = s_[at_];
            const std::size_t end = readString(s_, at_, escaped(q, gas_), &bytes);
            if (end > s_.size() || s_[end - 1] != q || end == at_ + 1)
                return std::nullopt;
            at_ = end;
        }
        if (bytes.empty() || bytes.size() > 8)
            return std::nullopt;
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            v |= std::uint64_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
        return std::int64_t(v);
    }

    std::optional<std::int64_t> number()
    {
        std::size_t end = at_;
        if (s_[end] == '$')
            ++end;
        while (end < s_.size() && (isNameChar(s_[end]) && s_[end] != '.'))
            ++end;
        const std::string_view word = s_.substr(at_, end - at_);
        at_ = end;
        return IntegerLiteral(word);
    }

public:
    // The value of a literal, in the dialect's notation.
    std::optional<std::int64_t> IntegerLiteral(std::string_view word) const
    {
        std::string digits;
        for (const char c : word)
            if (c != '_')
                digits += lowerAscii(c);
        int base = 10;
        std::string_view d = digits;
        if (d.empty())
            return std::nullopt;
        if (d[0] == '$') {
            base = 16;
            d.remove_prefix(1);
        } else if (d.size() > 2 && d[0] == '0' && std::string_view("xhbyoqdt").find(d[1]) != std::string_view::npos &&
                   !(gas_ && (d[1] == 'h' || d[1] == 'y' || d[1] == 'o' || d[1] == 'q' || d[1] == 'd' || d[1] == 't'))) {
            const char p = d[1];
            base = (p == 'x' || p == 'h') ? 16 : (p == 'b' || p == 'y') ? 2 : (p == 'o' || p == 'q') ? 8 : 10;
            d.remove_prefix(2);
        } else if (gas_) {
            if (d.size() > 1 && d[0] == '0')
                base = 8;
        } else if (d.size() > 1) {
            const char s = d.back();
            if (s == 'h' || s == 'x') { base = 16; d.remove_suffix(1); }
            else if (s == 'b' || s == 'y') { base = 2; d.remove_suffix(1); }
            else if (s == 'q' || s == 'o') { base = 8; d.remove_suffix(1); }
            else if (s == 'd' || s == 't') { base = 10; d.remove_suffix(1); }
        }
        if (d.empty())
            return std::nullopt;
        std::uint64_t value = 0;
        const auto [ptr, ec] = std::from_chars(d.data(), d.data() + d.size(), value, base);
        if (ec != std::errc() || ptr != d.data() + d.size())
            return std::nullopt;
        return std::int64_t(value);
    }

private:
    std::string_view s_;
    bool gas_;
    const ConstantValue& constant_;
    std::size_t at_ = 0;
    int depth_ = 0;
};

// A floating-point literal: digits with a point or an exponent (3.25, 1e10, 0f3.25 in GNU as,
// __float64__(...) is not one).
bool floatLiteral(std::string_view operand, bool gas)
{
    std::string_view s = operand;
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
        s.remove_prefix(1);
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
    return point;
}

enum class Mode { Define, Reserve, Space, Fill, Common, Strings, StringsZero, Unknown };

struct Directive {
    std::string_view name;
    int unit;
    Mode mode;
    DataKind kind;
};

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

const Directive* directiveNamed(std::string_view name)
{
    for (const Directive& d : kDirectives)
        if (iequals(d.name, name))
            return &d;
    return nullptr;
}

bool textLike(std::int64_t v) { return v == 0 || v == 9 || v == 10 || v == 13 || (v >= 32 && v < 127); }

} // namespace

std::optional<std::int64_t> EvaluateInteger(std::string_view expression, bool gas, const ConstantValue& constant)
{
    return Expression(expression, gas, constant).evaluate();
}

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
    if (at == std::string_view::npos)
        return shape;
    const std::string_view operandText = code.substr(at + d->name.size());
    const std::vector<std::string_view> operands = splitOperands(operandText, gas);
    const auto integer = [&](std::string_view e) { return EvaluateInteger(e, gas, constant); };
    const auto positive = [](std::optional<std::int64_t> v) -> std::uint64_t {
        return v && *v > 0 && *v <= (std::int64_t(1) << 40) ? std::uint64_t(*v) : 0;
    };

    switch (d->mode) {
    case Mode::Unknown:
        return shape;
    case Mode::Reserve:
    case Mode::Space:
    case Mode::Common: {
        const std::size_t which = d->mode == Mode::Common ? 1 : 0;
        if (operands.size() > which)
            shape.count = positive(integer(operands[which]));
        return shape;
    }
    case Mode::Fill: {
        // .fill repeat, size, value
        const std::uint64_t repeat = operands.empty() ? 0 : positive(integer(operands[0]));
        const std::uint64_t size = operands.size() > 1 ? positive(integer(operands[1])) : 1;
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
            if (trim(op.substr(std::min(end, op.size()))).empty()) {
                // A string fills whole elements, the last padded with zeros.
                strings = true;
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
        if (op == "?")
            continue;
        if (floatLiteral(op, gas)) {
            floats = true;
            continue;
        }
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
            const std::uint64_t times = positive(integer(trim(before.substr(t + 5))));
            count *= times;
            if (times == 0)
                known = false;
        }
    }
    shape.count = known ? count : 0;
    if (d->kind == DataKind::Integer) {
        if (floats && (d->unit == 4 || d->unit == 8 || d->unit == 10))
            shape.kind = DataKind::Float;
        else if (d->unit == 1 && strings && textValues)
            shape.kind = DataKind::Text;
    }
    return shape;
}

std::string QuotedBytes(const unsigned char* bytes, std::size_t size)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char c = bytes[i];
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case 0: out += "\\0"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c >= 32 && c < 127) {
                out += char(c);
            } else {
                static const char digits[] = "0123456789abcdef";
                out += "\\x";
                out += digits[c >> 4];
                out += digits[c & 15];
            }
        }
    }
    return out + '"';
}

std::string FormatData(const std::vector<unsigned char>& bytes, const DataShape& shape, WatchFormat format,
                       std::size_t limit)
{
    if (format == WatchFormat::Character || (format == WatchFormat::Natural && shape.kind == DataKind::Text)) {
        const std::size_t shown = std::min(bytes.size(), limit);
        return QuotedBytes(bytes.data(), shown) + (shown < bytes.size() ? "..." : "");
    }
    const std::size_t unit = std::size_t(shape.unit);
    const std::size_t elements = bytes.size() / unit;
    std::string out;
    static const char digits[] = "0123456789abcdef";
    for (std::size_t e = 0; e < elements && e < limit; ++e) {
        const unsigned char* p = bytes.data() + e * unit;
        if (e > 0)
            out += ", ";
        char text[64];
        char* end = text;
        const bool wide = unit > 8 && !(shape.kind == DataKind::Float && unit == 10);
        if (format == WatchFormat::Hex || wide) {
            // All the element's digits, the most significant first.
            out += "0x";
            for (std::size_t b = unit; b-- > 0;) {
                out += digits[p[b] >> 4];
                out += digits[p[b] & 15];
            }
            continue;
        }
        if (format == WatchFormat::Natural && shape.kind == DataKind::Float) {
            if (unit == 4) {
                float f;
                std::memcpy(&f, p, 4);
                end = std::to_chars(text, text + sizeof text, f).ptr;
            } else if (unit == 8) {
                double f;
                std::memcpy(&f, p, 8);
                end = std::to_chars(text, text + sizeof text, f).ptr;
            } else {
                // The x87's 80 bits are a long double here.
                long double f = 0;
                static_assert(sizeof(long double) >= 10);
                std::memcpy(&f, p, 10);
                end = std::to_chars(text, text + sizeof text, f).ptr;
            }
            out.append(text, end);
            continue;
        }
        std::uint64_t v = 0;
        for (std::size_t b = 0; b < unit && b < 8; ++b)
            v |= std::uint64_t(p[b]) << (8 * b);
        // Signed, as wide as the element.
        std::int64_t s = static_cast<std::int64_t>(v);
        if (unit < 8 && (v >> (8 * unit - 1) & 1))
            s = static_cast<std::int64_t>(v | (~std::uint64_t(0) << (8 * unit)));
        end = std::to_chars(text, text + sizeof text, s).ptr;
        out.append(text, end);
    }
    if (elements > limit)
        out += ", ...";
    if (elements > 1)
        out = "{" + out + "}";
    return out;
}

} // namespace vt
