/*
 * Turns one line of gdb's machine interface output into a MiRecord, and formats or reads the small
 * texts that commands and records carry. ParseMiLine strips the line end, recognises the prompt,
 * reads the optional token and lets the next character choose the kind. Reader takes the rest: one
 * quoted string for a stream record, a class and its name=value results for the others. Its
 * methods share one position and one error, so failed() must be asked before their results are
 * used.
 */
#include "debugger/MiRecord.h"

#include "platform/AsciiCase.h"

#include <cctype>
#include <charconv>

namespace vt {

MiValue::MiValue() = default;
MiValue::MiValue(const MiValue&) = default;
MiValue::MiValue(MiValue&&) noexcept = default;
MiValue& MiValue::operator=(const MiValue&) = default;
MiValue& MiValue::operator=(MiValue&&) noexcept = default;
MiValue::~MiValue() = default;

// Searches in order, so the first of several equal names wins. The pointer points into items and
// is good only until items changes.
const MiValue* MiValue::find(std::string_view name) const
{
    for (const auto& [n, v] : items)
        if (n == name)
            return &v;
    return nullptr;
}

std::string MiValue::str(std::string_view name) const
{
    const MiValue* v = find(name);
    return v && v->kind == Kind::String ? v->text : std::string();
}

namespace {

// A recursive-descent reader over one line; every failure sets error_ and unwinds.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    bool atEnd() const { return pos_ >= s_.size(); }
    // The '\0' at the end matches no delimiter, so eat() and the tests in value() fail there
    // without an end check of their own.
    char peek() const { return atEnd() ? '\0' : s_[pos_]; }
    void skip() { ++pos_; }

    void fail(const std::string& why)
    {
        // The first reason stays; failures met while unwinding do not replace it. Columns count
        // from 1.
        if (error_.empty())
            error_ = why + " at column " + std::to_string(pos_ + 1);
    }

    bool eat(char c)
    {
        if (peek() != c)
            return false;
        ++pos_;
        return true;
    }

    std::string variable()
    {
        const size_t start = pos_;
        while (!atEnd() && peek() != '=' && peek() != ',' && peek() != '}' && peek() != ']' && peek() != '{' &&
               peek() != '[' && peek() != '"')
            ++pos_;
        if (pos_ == start)
            fail("a name expected");
        return std::string(s_.substr(start, pos_ - start));
    }

    std::string cstring()
    {
        std::string out;
        if (!eat('"')) {
            fail("'\"' expected");
            return out;
        }
        while (!atEnd()) {
            const char c = s_[pos_++];
            if (c == '"')
                return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character has nothing to escape and counts as an
            // unterminated string.
            if (atEnd())
                break;
            const char e = s_[pos_++];
            switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'v': out += '\v'; break;
            case 'e': out += '\x1b'; break;
            case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
                // Up to three octal digits: gdb writes bytes outside ASCII this way.
                int value = e - '0';
                // \303 gives 3, then 24, then 195, the byte 0xC3. Three digits can reach 511, so
                // the mask keeps the low eight bits.
                for (int i = 0; i < 2 && peek() >= '0' && peek() <= '7'; ++i)
                    value = value * 8 + (s_[pos_++] - '0');
                out += static_cast<char>(value & 0xFF);
                break;
            }
            default: out += e; break;  // \" \\ and anything else stand for themselves
            }
        }
        fail("unterminated string");
        return out;
    }

    MiValue value(int depth)
    {
        MiValue v;
        // The outermost value has depth 0, so 65 levels pass. The limit bounds the recursion, and
        // with it the stack one line can use.
        if (depth > 64) {
            fail("nesting too deep");
            return v;
        }
        if (peek() == '"') {
            v.text = cstring();
            return v;
        }
        const char open = peek();
        if (open != '{' && open != '[') {
            fail("a value expected");
            return v;
        }
        skip();
        const char close = open == '{' ? '}' : ']';
        v.kind = open == '{' ? MiValue::Kind::Tuple : MiValue::Kind::List;
        // {} and [] end here, since the loop below requires a member first.
        if (eat(close))
            return v;
        for (;;) {
            // A list holds values or results; a tuple always results.
            std::string name;
            // Decided anew for each member of a list: ["1","2"] gives two items with empty names,
            // [frame={}] one item named frame.
            if (v.kind == MiValue::Kind::Tuple || (peek() != '"' && peek() != '{' && peek() != '[')) {
                name = variable();
                if (!failed() && !eat('='))
                    fail("'=' expected");
            }
            if (failed())
                return v;
            MiValue member = value(depth + 1);
            if (failed())
                return v;
            v.items.emplace_back(std::move(name), std::move(member));
            if (eat(close))
                return v;
            if (!eat(',')) {
                fail(std::string("',' or '") + close + "' expected");
                return v;
            }
        }
    }

    // ("," result)* up to the end of the line.
    void results(MiValue& into)
    {
        into.kind = MiValue::Kind::Tuple;
        while (!failed() && eat(',')) {
            std::string name = variable();
            if (failed())
                return;
            if (!eat('=')) {
                fail("'=' expected");
                return;
            }
            MiValue v = value(0);
            // After a failed value the member is still appended, but the loop then ends and
            // ParseMiLine drops the whole record.
            into.items.emplace_back(std::move(name), std::move(v));
        }
        if (!failed() && !atEnd())
            fail("',' expected");
    }

    std::string_view rest() const { return s_.substr(pos_); }
    size_t pos_ = 0;

private:
    std::string_view s_;
    std::string error_;
};

// Starts from a fresh record, so a token or results read before the failure are not passed on.
MiRecord invalid(std::string_view line, const std::string& why)
{
    MiRecord r;
    r.kind = MiRecord::Kind::Invalid;
    r.text = std::string(line);
    r.error = why;
    return r;
}

} // namespace

MiRecord ParseMiLine(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    MiRecord r;
    {
        std::string_view t = line;
        while (!t.empty() && t.back() == ' ')
            t.remove_suffix(1);
        if (t == "(gdb)") {
            r.kind = MiRecord::Kind::Prompt;
            return r;
        }
    }
    Reader in(line);
    long long token = -1;
    while (in.peek() >= '0' && in.peek() <= '9') {
        const int digit = in.peek() - '0';
        // Checked before the multiplication: a token of at most 2^56 becomes at most about 7.2e17,
        // which long long holds. The -1 means that no digit has been read yet, so "12^done" goes
        // from -1 to 1 to 12.
        if (token > (1LL << 56))
            return invalid(line, "token too long");
        token = (token < 0 ? 0 : token * 10) + digit;
        in.skip();
    }
    r.token = token;
    const char mark = in.peek();
    switch (mark) {
    case '^': r.kind = MiRecord::Kind::Result; break;
    case '*': r.kind = MiRecord::Kind::ExecAsync; break;
    case '+': r.kind = MiRecord::Kind::StatusAsync; break;
    case '=': r.kind = MiRecord::Kind::NotifyAsync; break;
    case '~': r.kind = MiRecord::Kind::ConsoleStream; break;
    case '@': r.kind = MiRecord::Kind::TargetStream; break;
    case '&': r.kind = MiRecord::Kind::LogStream; break;
    default: return invalid(line, "not a record");
    }
    in.skip();
    if (mark == '~' || mark == '@' || mark == '&') {
        r.text = in.cstring();
        if (!in.failed() && !in.atEnd())
            in.fail("text after the string");
        return in.failed() ? invalid(line, in.error()) : r;
    }
    const size_t start = in.pos_;
    while (!in.atEnd() && in.peek() != ',')
        in.skip();
    r.cls = std::string(line.substr(start, in.pos_ - start));
    if (r.cls.empty())
        return invalid(line, "no record class");
    in.results(r.results);
    return in.failed() ? invalid(line, in.error()) : r;
}

std::string MiQuote(std::string_view text)
{
    bool plain = !text.empty();
    for (const char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '/' || c == ':' || c == '-' ||
              c == '$' || c == '&' || c == '*' || c == '+'))
            plain = false;
    // Empty text becomes a pair of quotes. Text with a leading '-' is quoted, though '-' is plain
    // elsewhere.
    if (plain && text[0] != '-')
        return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        // A raw newline would end the command early, so it is written as \n.
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + '"';
}

std::string MiHex(std::uint64_t value)
{
    char text[24];
    // Sixteen digits are the most a 64-bit value needs. to_chars writes no terminating zero, hence
    // the string made from two pointers.
    const auto end = std::to_chars(text, text + sizeof text, value, 16).ptr;
    return "0x" + std::string(text, end);
}

int MiInt(std::string_view text)
{
    int value = 0;
    // from_chars leaves value at 0 when no number starts the text or the number overflows int.
    // Trailing text is ignored: "12x" gives 12.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::vector<unsigned char> MiMemoryBytes(std::string_view contents)
{
    std::vector<unsigned char> bytes;
    // An odd last digit is left out; "4865z1" gives the two bytes 0x48 and 0x65.
    for (size_t i = 0; i + 1 < contents.size(); i += 2) {
        const int hi = hexDigit(contents[i]);
        const int lo = hexDigit(contents[i + 1]);
        if (hi < 0 || lo < 0)
            break;
        bytes.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return bytes;
}

} // namespace vt
