/*
 * Computes constant integer expressions in NASM or GNU as notation by recursive descent. binary
 * joins operands by precedence, unary reads a single operand and calls binary again for
 * parentheses, and both advance one shared position in the text. A part without a value makes the
 * whole expression have none. Arithmetic is done in 64 bits and wraps, apart from division, and
 * names get their values from the caller's callback.
 */
#include "debugger/DataDeclaration.h"
#include "debugger/DataSyntax.h"

#include "platform/AsciiCase.h"

#include <charconv>

namespace vt {

using namespace datasyntax;

namespace {

// Good for one evaluation, as the position and depth are not reset. It holds a view of the text
// and a reference to the callback, so both must outlive it.
class Expression {
public:
    Expression(std::string_view text, bool gas, const ConstantValue& constant) : s_(text), gas_(gas), constant_(constant) {}

    std::optional<std::int64_t> evaluate()
    {
        const std::optional<std::int64_t> v = binary(0);
        skip();
        // Text left over makes the expression invalid: "4 5" has no value.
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
        // Zero means no operator and ends the loop in binary.
        return 0;
    }

    // Does not advance, because binary may leave the operator to an outer level.
    std::string_view peekOperator()
    {
        skip();
        // The two-character operators come first, or "//" would be read as "/" with a stray "/"
        // behind it.
        for (const std::string_view op : {"<<", ">>", "//", "%%", "|", "^", "&", "+", "-", "*", "/", "%"})
            if (s_.substr(at_, op.size()) == op)
                return op;
        return {};
    }

    // Reads an operand and then takes operators that bind tighter than level. For "2+3*4" level 0
    // reads 2 and takes "+"; the call with level 5 reads 3, takes "*" and returns 12; the result
    // is 14.
    std::optional<std::int64_t> binary(int level)
    {
        // Bounds the recursion, so deep nesting gives none instead of exhausting the stack. Calls
        // of unary count too, so each pair of parentheses costs two.
        if (++depth_ > 64)
            return std::nullopt;
        std::optional<std::int64_t> left = unary();
        while (left) {
            const std::string_view op = peekOperator();
            const int p = precedence(op);
            // An operator of equal precedence goes back to the outer loop, which groups from the
            // left: 10-4-3 is 3, not 9.
            if (p == 0 || p <= level)
                break;
            at_ += op.size();
            const std::optional<std::int64_t> right = binary(p);
            if (!right)
                return std::nullopt;
            // Unsigned, since signed overflow is undefined in C++ while this wraps. It also makes
            // ">>" fill with zeros, so -1 >> 60 is 15, and turns a negative shift count into a
            // huge one, which gives 0.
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
                // Both cases are undefined for signed division in C++.
                if (*right == 0 || (*left == INT64_MIN && *right == -1))
                    return std::nullopt;
                // Signed and rounded towards zero: -7 / 2 is -3 and -7 % 2 is -1.
                left = (op == "%" || op == "%%") ? *left % *right : *left / *right;
            }
        }
        // Returns without a value skip this, which does no harm because the whole evaluation then
        // ends.
        --depth_;
        return left;
    }

    std::optional<std::int64_t> unary()
    {
        skip();
        if (at_ >= s_.size() || ++depth_ > 64)
            return std::nullopt;
        const char c = s_[at_];
        // Stays empty when no branch below knows the character, which makes the expression
        // invalid.
        std::optional<std::int64_t> v;
        if (c == '-' || c == '+' || c == '~') {
            ++at_;
            // Signs apply to the next operand only, before any binary operator, and can be
            // stacked: "-~1" is 2.
            v = unary();
            if (v && c == '-')
                v = std::int64_t(0 - static_cast<std::uint64_t>(*v));
            else if (v && c == '~')
                v = ~*v;
        } else if (c == '(') {
            ++at_;
            // Level 0 again, so looser operators are allowed inside the parentheses.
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
            // Puts the character between double quotes so that readString decodes an escape as it
            // would in a string.
            std::string escapedText = "\"" + std::string(rest.substr(0, rest[0] == '\\' ? 2 : 1)) + "\"";
            readString(escapedText, 0, true, &bytes);
            at_ += 1 + (rest[0] == '\\' ? 2 : 1);
        } else {
            const char q = s_[at_];
            const std::size_t end = readString(s_, at_, escaped(q, gas_), &bytes);
            // The last condition catches a lone quote at the end of the text, where the opening
            // quote would otherwise pass for the closing one.
            if (end > s_.size() || s_[end - 1] != q || end == at_ + 1)
                return std::nullopt;
            at_ = end;
        }
        if (bytes.empty() || bytes.size() > 8)
            return std::nullopt;
        std::uint64_t v = 0;
        // The first character lands in the lowest byte: 'AB' is 0x4241. Eight bytes fill the
        // value, hence the limit above.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            v |= std::uint64_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
        return std::int64_t(v);
    }

    std::optional<std::int64_t> number()
    {
        std::size_t end = at_;
        if (s_[end] == '$')
            ++end;
        // Takes letters as well as digits, so prefixes, suffixes and wrong digits reach
        // IntegerLiteral as one word and are judged there.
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
        // Separators go and case is evened out first: "0FFFF_0000h" is read as "0ffff0000h".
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
            // With GNU as only "x" and "b" arrive here; the other letters are NASM prefixes.
            const char p = d[1];
            base = (p == 'x' || p == 'h') ? 16 : (p == 'b' || p == 'y') ? 2 : (p == 'o' || p == 'q') ? 8 : 10;
            d.remove_prefix(2);
        } else if (gas_) {
            // A leading zero means octal in GNU as only: "017" is 15 there and 17 in NASM.
            if (d.size() > 1 && d[0] == '0')
                base = 8;
        } else if (d.size() > 1) {
            // The last letter picks the base: "0ffh" is 255, "101b" is 5 and "17q" is 15.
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
        // Digits outside the base and values over 64 bits give none, such as "09" in GNU as.
        if (ec != std::errc() || ptr != d.data() + d.size())
            return std::nullopt;
        // Values above the signed range wrap: 0xffffffffffffffff is -1.
        return std::int64_t(value);
    }

private:
    std::string_view s_;
    bool gas_;
    const ConstantValue& constant_;
    std::size_t at_ = 0;
    int depth_ = 0;
};

} // namespace

std::optional<std::int64_t> EvaluateInteger(std::string_view expression, bool gas, const ConstantValue& constant)
{
    return Expression(expression, gas, constant).evaluate();
}

} // namespace vt
