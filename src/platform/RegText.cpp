#include "platform/RegText.h"

#include "base/Text.h"
#include "platform/AsciiCase.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace vt {

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";

// The length of the valid UTF-8 sequence of two or more bytes at s[i], or 0.
std::size_t utf8Sequence(std::string_view s, std::size_t i)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > s.size())
        return 0;
    if (at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF)
            return 0;
    return length;
}

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// The two escaped forms share one walk: text is kept where it is valid UTF-8 without control
// characters; other bytes become an escape of two hexadecimal digits.
struct EscapeForm {
    const char* hexPrefix;  // "\\x" inside quotes, "%" in key names
    bool escapeQuoteAndBackslash;
    bool escapePercent;
};
constexpr EscapeForm kQuotedText{"\\x", true, false};
constexpr EscapeForm kKeyName{"%", false, true};

void appendEscaped(std::string& out, std::string_view s, const EscapeForm& form)
{
    static constexpr char digits[] = "0123456789abcdef";
    const auto appendHex = [&](unsigned char c) {
        out += form.hexPrefix;
        out += digits[c >> 4];
        out += digits[c & 15];
    };
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (form.escapeQuoteAndBackslash && (c == '\\' || c == '"')) {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x80) {
            if (isControl(c) || (form.escapePercent && c == '%'))
                appendHex(c);
            else
                out += static_cast<char>(c);
            ++i;
        } else if (std::size_t n = utf8Sequence(s, i)) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            appendHex(c);
            ++i;
        }
    }
}

void appendQuoted(std::string& out, std::string_view s)
{
    out += '"';
    appendEscaped(out, s, kQuotedText);
    out += '"';
}

// Reads a quoted string at line[pos]; pos ends after the closing quote. False when malformed.
bool readQuoted(std::string_view line, std::size_t& pos, std::string& out)
{
    if (pos >= line.size() || line[pos] != '"')
        return false;
    ++pos;
    out.clear();
    while (pos < line.size()) {
        const char c = line[pos++];
        if (c == '"')
            return true;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (pos >= line.size())
            return false;
        const char e = line[pos++];
        if (e == '\\' || e == '"') {
            out += e;
        } else if (e == 'x' && pos + 1 < line.size() && hexDigit(line[pos]) >= 0 && hexDigit(line[pos + 1]) >= 0) {
            out += static_cast<char>(hexDigit(line[pos]) * 16 + hexDigit(line[pos + 1]));
            pos += 2;
        } else {
            return false;
        }
    }
    return false;
}

bool readKeyName(std::string_view part, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] != '%') {
            out += part[i];
            continue;
        }
        if (i + 2 >= part.size())
            return false;
        const int hi = hexDigit(part[i + 1]);
        const int lo = hexDigit(part[i + 2]);
        if (hi < 0 || lo < 0)
            return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return !out.empty();
}

void appendValues(std::string& out, const MemoryRegistry::Key& key)
{
    for (const auto& value : key.values()) {
        if (value.name.empty())
            out += '@';
        else
            appendQuoted(out, value.name);
        out += '=';
        if (const auto* text = std::get_if<std::string>(&value.data)) {
            appendQuoted(out, *text);
        } else {
            char number[20];
            std::snprintf(number, sizeof number, "dword:%08x", static_cast<unsigned>(std::get<std::uint32_t>(value.data)));
            out += number;
        }
        out += '\n';
    }
}

// Writes a root and every key below it, parents before children, without recursion: a tree
// of any depth costs no stack.
void appendTree(std::string& out, const MemoryRegistry::Key& root, const std::string& rootName)
{
    struct Pending {
        const MemoryRegistry::Key* key;
        std::string fullName;
    };
    std::vector<Pending> pending{{&root, rootName}};
    while (!pending.empty()) {
        Pending next = std::move(pending.back());
        pending.pop_back();
        const MemoryRegistry::Key& key = *next.key;
        // Every key is written, also one without values; the roots only when they hold values.
        if (&key != &root || !key.values().empty()) {
            out += '[';
            out += next.fullName;
            out += "]\n";
            appendValues(out, key);
            out += '\n';
        }
        // Children go on the stack last first, so they come out in their order.
        const auto& subkeys = key.subkeys();
        for (auto it = subkeys.rbegin(); it != subkeys.rend(); ++it) {
            std::string name = next.fullName;
            name += '\\';
            appendEscaped(name, it->second->name, kKeyName);
            pending.push_back({it->second.get(), std::move(name)});
        }
    }
}


// Checks that the text is UTF-8 without control characters other than tab and line ends,
// which is what a binary file or a file in another encoding fails.
std::string checkText(std::string_view text)
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n')
            ++line;
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return "line " + std::to_string(line) + " holds a control character";
            ++i;
        } else if (std::size_t n = utf8Sequence(text, i)) {
            i += n;
        } else {
            return "line " + std::to_string(line) + " is not UTF-8 text";
        }
    }
    return {};
}

std::size_t skipBlanks(std::string_view line, std::size_t pos)
{
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
    return pos;
}

// A number of one to eight hexadecimal digits.
bool readDword(std::string_view digits, std::uint32_t& number)
{
    if (digits.empty() || digits.size() > 8)
        return false;
    number = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0)
            return false;
        number = number * 16 + static_cast<std::uint32_t>(d);
    }
    return true;
}

// Reads the lines after the header one by one into the tree. Each read returns nullptr, or
// what is wrong with the line.
class LineReader {
public:
    explicit LineReader(MemoryRegistry& tree) : tree_(tree) {}

    // A line without the blanks around it.
    const char* read(std::string_view line)
    {
        if (line.empty() || line.front() == ';')
            return nullptr;
        if (line.front() == '[')
            return readKey(line);
        return readValue(line);
    }

private:
    const char* readKey(std::string_view line)
    {
        if (line.back() != ']')
            return "has no closing bracket";
        const std::string_view inner = line.substr(1, line.size() - 2);
        const std::string_view rootText = inner.substr(0, inner.find('\\'));
        if (iequals(rootText, MemoryRegistry::rootName(RegRoot::CurrentUser)))
            key_ = &tree_.rootKey(RegRoot::CurrentUser);
        else if (iequals(rootText, MemoryRegistry::rootName(RegRoot::ClassesRoot)))
            key_ = &tree_.rootKey(RegRoot::ClassesRoot);
        else
            return "names an unknown root key";
        std::size_t depth = 0;
        const auto descend = [&](const std::string& name) {
            if (++depth > kMaxKeyDepth)
                return false;
            key_ = &key_->findOrCreate(name);
            return true;
        };
        std::size_t pos = rootText.size();
        while (pos < inner.size()) {
            ++pos;  // the backslash
            const std::size_t next = std::min(inner.find('\\', pos), inner.size());
            if (!readKeyName(inner.substr(pos, next - pos), part_))
                return "has an empty or malformed key name";
            // An escaped backslash separates keys, as it does in a path.
            bool deepEnough = true;
            if (part_.find('\\') == std::string::npos) {
                deepEnough = descend(part_);
            } else {
                for (const std::string& piece : MemoryRegistry::splitPath(part_))
                    if (!(deepEnough = descend(piece)))
                        break;
            }
            if (!deepEnough)
                return depthProblem();
            pos = next;
        }
        return nullptr;
    }

    const char* readValue(std::string_view line)
    {
        if (!key_)
            return "holds a value outside any key";
        std::size_t pos = 0;
        if (line.front() == '@') {
            name_.clear();
            pos = 1;
        } else if (!readQuoted(line, pos, name_)) {
            return "is not understood";
        }
        pos = skipBlanks(line, pos);
        if (pos >= line.size() || line[pos] != '=')
            return "has no '=' after the value name";
        pos = skipBlanks(line, pos + 1);
        if (readQuoted(line, pos, data_)) {
            if (pos != line.size())
                return "has text after the value";
            key_->setValue(name_, data_);
            return nullptr;
        }
        const std::string_view rest = line.substr(pos);
        std::uint32_t number = 0;
        if (rest.size() > 6 && iequals(rest.substr(0, 6), "dword:") && readDword(rest.substr(6), number)) {
            key_->setValue(name_, number);
            return nullptr;
        }
        return "has a value that is neither text nor dword";
    }

    static const char* depthProblem()
    {
        static const std::string text = "nests keys deeper than " + std::to_string(kMaxKeyDepth) + " levels";
        return text.c_str();
    }

    MemoryRegistry& tree_;
    MemoryRegistry::Key* key_ = nullptr;  // the key the value lines belong to
    std::string name_, data_, part_;      // kept between lines, so their memory is reused
};

} // namespace

std::string FormatRegText(const MemoryRegistry& tree)
{
    std::string out(kHeader);
    out += "\n\n";
    for (RegRoot root : {RegRoot::CurrentUser, RegRoot::ClassesRoot})
        appendTree(out, tree.rootKey(root), MemoryRegistry::rootName(root));
    return out;
}

std::string ParseRegText(std::string_view text, MemoryRegistry& tree)
{
    if (text.empty())
        return {};  // an empty file holds nothing to keep: it is an empty store
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    if (std::string problem = checkText(text); !problem.empty())
        return problem;

    LineReader reader{tree};
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (lineNumber == 1) {
            if (line != kHeader)
                return "the first line is not \"" + std::string(kHeader) + "\"";
            continue;
        }
        if (const char* problem = reader.read(TrimBlanks(line)))
            return "line " + std::to_string(lineNumber) + " " + problem;
    }
    return {};
}

} // namespace vt
