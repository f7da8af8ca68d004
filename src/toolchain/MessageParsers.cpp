#include "toolchain/MessageParsers.h"

#include "platform/AsciiCase.h"
#include "platform/RtlInteger.h"

#include <algorithm>
#include <limits>

namespace vt {

namespace {

using Status = MessageParser::Status;
constexpr std::size_t npos = std::string_view::npos;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsWith(std::string_view s, std::string_view with) { return s.substr(0, with.size()) == with; }
bool endsWith(std::string_view s, std::string_view with)
{
    return s.size() >= with.size() && s.substr(s.size() - with.size()) == with;
}

bool containsIgnoringAsciiCase(std::string_view text, std::string_view word)
{
    if (word.empty() || word.size() > text.size())
        return false;
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [](char a, char b) { return lowerAscii(a) == lowerAscii(b); })
           != text.end();
}

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The decimal digits at *at as a line or column number: one digit at least, within 31 bits.
// *at moves past them.
std::optional<int> digitsAt(std::string_view s, std::size_t* at)
{
    std::size_t p = *at;
    long long value = 0;
    while (p < s.size() && isDigit(s[p])) {
        value = value * 10 + (s[p] - '0');
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
        ++p;
    }
    if (p == *at)
        return std::nullopt;
    *at = p;
    return int(value);
}

// A place read from a line: where the file name before it ends, the line and column, and
// where the text after the place begins.
struct Place {
    std::size_t fileEnd = 0;
    std::optional<int> line;
    int column = 0;
    std::size_t after = 0;
};

// The file name at from and the place of a format after it. The document's own name is
// matched first, as a whole, with any folder before it; then the first position where the
// format's place fits, but never inside the document's name at the start of the line, so that
// no number in that name is read. A file name holds no ": " (a message text does), so a place
// inside the text after the file never counts.
template <class Fits>
std::optional<Place> leadingPlace(std::string_view line, std::size_t from, std::string_view documentName, Fits&& fits)
{
    const std::size_t textStarts = std::min(line.find(": ", from), line.size());
    std::size_t searchFrom = from + 1;
    if (!documentName.empty()) {
        bool first = true;
        for (std::size_t at = line.find(documentName, from); at != npos; at = line.find(documentName, at + 1)) {
            if (textStarts + 2 <= at)
                break;  // the folder before the name would hold ": "
            if (at != from && line[at - 1] != '/')
                continue;
            const std::size_t end = at + documentName.size();
            if (first)
                searchFrom = end;
            first = false;
            if (auto place = fits(line, end)) {
                place->fileEnd = end;
                return place;
            }
        }
    }
    for (std::size_t end = searchFrom; end <= textStarts && end < line.size(); ++end)
        if (auto place = fits(line, end)) {
            place->fileEnd = end;
            return place;
        }
    return std::nullopt;
}

// "(line) :" of nasm -Xvc and yasm -X vc.
std::optional<Place> vcPlaceAt(std::string_view s, std::size_t at)
{
    if (at >= s.size() || s[at] != '(')
        return std::nullopt;
    std::size_t p = at + 1;
    const auto line = digitsAt(s, &p);
    if (!line || s.substr(p, 3) != ") :")
        return std::nullopt;
    return Place{0, line, 0, p + 3};
}

// ":line:" or ":line:column:" of the GNU tools.
std::optional<Place> gnuPlaceAt(std::string_view s, std::size_t at)
{
    if (at >= s.size() || s[at] != ':')
        return std::nullopt;
    std::size_t p = at + 1;
    const auto line = digitsAt(s, &p);
    if (!line || p >= s.size() || s[p] != ':')
        return std::nullopt;
    ++p;
    int column = 0;
    std::size_t q = p;
    if (const auto c = digitsAt(s, &q); c && q < s.size() && s[q] == ':') {
        column = *c;
        p = q + 1;
    }
    return Place{0, line, column, p};
}

// ld's ":(section+offset):" of an object without line information: a file, but no line.
std::optional<Place> sectionPlaceAt(std::string_view s, std::size_t at)
{
    if (at + 1 >= s.size() || s[at] != ':' || s[at + 1] != '(')
        return std::nullopt;
    // A section's name and offset are short; looking further would make a long line slow.
    const std::size_t close = s.substr(0, at + 2 + 256).find(')', at + 2);
    if (close == npos || close + 1 >= s.size() || s[close + 1] != ':')
        return std::nullopt;
    return Place{0, std::nullopt, 0, close + 2};
}

// fasm's " [line]:" that ends its place line, or " [line] macro [line]:".
std::optional<Place> fasmPlaceAt(std::string_view s, std::size_t at)
{
    if (at + 1 >= s.size() || s[at] != ' ' || s[at + 1] != '[')
        return std::nullopt;
    std::size_t p = at + 2;
    const auto line = digitsAt(s, &p);
    if (!line || p >= s.size() || s[p] != ']')
        return std::nullopt;
    const std::string_view rest = s.substr(p + 1);
    if (rest != ":" && !(rest.size() > 3 && rest[0] == ' ' && endsWith(rest, "]:")))
        return std::nullopt;
    return Place{0, line, 0, s.size()};
}

// What the word after a place calls the message: "error:", "Warning:", "info:", nasm's
// "... from macro" and so on. Without such a word a message is an error unless it speaks of
// a warning.
Severity severityAfter(std::string_view line, std::size_t from)
{
    const std::string_view text = trimmed(line.substr(std::min(from, line.size())));
    if (startsWith(text, "..."))
        return Severity::Note;
    const std::size_t colon = text.find(':');
    if (colon != npos && colon <= 12) {
        const std::string word = toLowerAscii(text.substr(0, colon));
        if (word == "error" || word == "fatal" || word == "fatal error" || word == "panic")
            return Severity::Error;
        if (word == "warning")
            return Severity::Warning;
        if (word == "info" || word == "note")
            return Severity::Note;
    }
    return containsIgnoringAsciiCase(line, "warning") ? Severity::Warning : Severity::Error;
}

void setPlace(ToolMessage& m, std::string_view line, std::size_t fileFrom, const Place& place)
{
    m.namesPlace = place.line.has_value();
    m.file = std::string(line.substr(fileFrom, place.fileEnd - fileFrom));
    m.line = place.line;
    m.column = place.column;
}

class VcParser final : public MessageParser {
public:
    explicit VcParser(std::string documentName) : documentName_(std::move(documentName)) {}
    Status handleLine(std::string_view line, ToolMessage& m) override
    {
        const auto place = leadingPlace(line, 0, documentName_, vcPlaceAt);
        if (!place)
            return Status::NotHandled;
        setPlace(m, line, 0, *place);
        m.severity = severityAfter(line, place->after);
        return Status::Done;
    }

private:
    std::string documentName_;
};

class GnuParser final : public MessageParser {
public:
    explicit GnuParser(std::string documentName) : documentName_(std::move(documentName)) {}
    Status handleLine(std::string_view line, ToolMessage& m) override
    {
        const auto place = leadingPlace(line, 0, documentName_, gnuPlaceAt);
        if (!place) {
            // GNU as's heading over its messages for one file.
            if (line != "Assembler messages:" && !endsWith(line, ": Assembler messages:"))
                return Status::NotHandled;
            m.severity = Severity::None;
            return Status::Done;
        }
        setPlace(m, line, 0, *place);
        m.severity = severityAfter(line, place->after);
        return Status::Done;
    }

private:
    std::string documentName_;
};

// fasm stops at its first error and writes it over several lines:
//   file [line]:                  the place (repeated with a macro's line inside, or an include)
//   the source line as written
//   processed: the line as fasm read it (not always)
//   error: what is wrong.
class FasmParser final : public MessageParser {
public:
    explicit FasmParser(std::string documentName) : documentName_(std::move(documentName)) {}
    Status handleLine(std::string_view line, ToolMessage& m) override
    {
        switch (state_) {
        case State::Idle:
            if (startsWith(line, "flat assembler ")) {
                m.severity = Severity::None;
                return Status::Done;
            }
            if (startsWith(line, "error: ")) {
                m.severity = Severity::Error;
                return Status::Done;
            }
            return readPlace(line, m) ? Status::InProgress : Status::NotHandled;
        case State::AfterPlace:
            // The source line, whatever it holds.
            m.severity = Severity::None;
            state_ = State::AfterSource;
            return Status::InProgress;
        case State::AfterSource:
            if (readPlace(line, m))
                return Status::InProgress;
            if (startsWith(line, "processed: ")) {
                m.severity = Severity::None;
                return Status::InProgress;
            }
            if (startsWith(line, "error: ")) {
                m.namesPlace = place_.namesPlace;
                m.file = place_.file;
                m.line = place_.line;
                m.severity = Severity::Error;
                reset();
                return Status::Done;
            }
            reset();
            return Status::NotHandled;
        }
        return Status::NotHandled;
    }
    void reset() override
    {
        state_ = State::Idle;
        place_ = {};
    }

private:
    bool readPlace(std::string_view line, ToolMessage& m)
    {
        const auto place = leadingPlace(line, 0, documentName_, fasmPlaceAt);
        if (!place)
            return false;
        setPlace(m, line, 0, *place);
        m.severity = Severity::Error;
        place_ = m;
        state_ = State::AfterPlace;
        return true;
    }

    enum class State { Idle, AfterPlace, AfterSource };
    std::string documentName_;
    State state_ = State::Idle;
    ToolMessage place_;  // the last place of the message in progress
};

// "ld: ", "/usr/bin/ld: ", "ld.bfd: ", "x86_64-linux-gnu-ld: ": the linker naming itself.
std::size_t afterLdName(std::string_view line)
{
    const std::size_t colon = line.find(": ");
    if (colon == npos || colon == 0)
        return 0;
    const std::string_view word = line.substr(0, colon);
    if (word.find_first_of(" :") != npos)
        return 0;
    std::string_view base = word.substr(word.rfind('/') == npos ? 0 : word.rfind('/') + 1);
    if (const std::size_t dash = base.rfind('-'); dash != npos)
        base = base.substr(dash + 1);  // a cross linker's target before its name
    for (const std::string_view ld : {"ld", "ld.bfd", "ld.gold", "ld.lld"})
        if (base == ld)
            return colon + 2;
    return 0;
}

class LdParser final : public MessageParser {
public:
    explicit LdParser(std::string documentName) : documentName_(std::move(documentName)) {}
    Status handleLine(std::string_view line, ToolMessage& m) override
    {
        std::size_t from = afterLdName(line);
        // The ": " may be part of the document's own name ("./ld: [5]:" of a source "ld:").
        if (from > 0 && !documentName_.empty())
            for (std::size_t at = line.find(documentName_); at != npos && at < from; at = line.find(documentName_, at + 1))
                if ((at == 0 || line[at - 1] == '/') && at + documentName_.size() > from - 2) {
                    from = 0;
                    break;
                }
        const bool continues = inFunction_;
        inFunction_ = false;
        if (from == 0 && !continues)
            return Status::NotHandled;
        const std::string_view rest = line.substr(from);
        if (from > 0 && endsWith(rest, "':") && rest.find(": in function `") != npos) {
            m.severity = Severity::None;
            inFunction_ = true;
            return Status::InProgress;
        }
        std::optional<Place> place = leadingPlace(line, from, documentName_, gnuPlaceAt);
        std::size_t fileFrom = from;
        if (!place)
            place = leadingPlace(line, from, documentName_, sectionPlaceAt);
        if (place && !place->line)
            // "multiple definition of `x'; obj:file:line: first defined here": the place is
            // the first definition's.
            if (const std::size_t semicolon = line.find("; ", place->after); semicolon != npos) {
                const std::size_t object = line.find(':', semicolon + 2);
                if (object != npos)
                    if (auto first = leadingPlace(line, object + 1, documentName_, gnuPlaceAt);
                        first && line.substr(first->after) == " first defined here") {
                        place = first;
                        fileFrom = object + 1;
                    }
            }
        if (!place && from == 0 && !startsWith(line, "("))
            return Status::NotHandled;  // not the reference an "in function" line announced
        if (place)
            setPlace(m, line, fileFrom, *place);
        const std::string_view text = trimmed(line.substr(place ? place->after : from));
        m.severity = startsWith(text, "warning:") ? Severity::Warning : Severity::Error;
        return Status::Done;
    }
    void reset() override { inFunction_ = false; }

private:
    std::string documentName_;
    bool inFunction_ = false;
};

// For lines no tool's format reads: the number between the first "(" and the first ")". A
// line that names the document takes the parentheses right after the name first, and
// parentheses inside the name never count, so that a number in the name itself
// ("prog (1).asm(12)") is not read as the line.
class ParenthesesRule final : public MessageParser {
public:
    explicit ParenthesesRule(std::string documentName) : documentName_(std::move(documentName)) {}
    Status handleLine(std::string_view line, ToolMessage& m) override
    {
        // The line with every whole occurrence of the document's name blotted out.
        std::string masked;
        if (!documentName_.empty())
            for (std::size_t at = line.find(documentName_); at != npos; at = line.find(documentName_, at + 1)) {
                const bool whole = at == 0 || line[at - 1] == '/' || line[at - 1] == ' ' || line[at - 1] == '\t';
                if (!whole)
                    continue;
                const std::size_t open = at + documentName_.size();
                const std::size_t close = line.find(')', open);
                if (open < line.size() && line[open] == '(' && close != npos) {
                    // "prog (1).asm(12,5)" names an unreadable place, not line 1.
                    take(line, m, open, parseRtlInteger(line.substr(open + 1, close - open - 1)));
                    return Status::Done;
                }
                if (masked.empty())
                    masked = line;
                std::fill_n(masked.begin() + std::ptrdiff_t(at), documentName_.size(), ' ');
            }
        const std::string_view text = masked.empty() ? line : std::string_view(masked);
        const std::size_t open = text.find('(');
        const std::size_t close = text.find(')');
        if (open == npos || close == npos)
            return Status::NotHandled;
        take(line, m, open,
             close > open ? parseRtlInteger(line.substr(open + 1, close - open - 1)) : std::nullopt);
        return Status::Done;
    }

private:
    static void take(std::string_view line, ToolMessage& m, std::size_t open, std::optional<int> number)
    {
        m.namesPlace = true;
        m.line = number;
        if (number)
            m.file = std::string(trimmed(line.substr(0, open)));
        m.severity = containsIgnoringAsciiCase(line, "warning") ? Severity::Warning : Severity::Error;
    }

    std::string documentName_;
};

} // namespace

MessageChain::MessageChain(const std::string& document)
    : documentName_(document.substr(document.rfind('/') == std::string::npos ? 0 : document.rfind('/') + 1))
{
    parsers_.push_back(std::make_unique<LdParser>(documentName_));
    parsers_.push_back(std::make_unique<FasmParser>(documentName_));
    parsers_.push_back(std::make_unique<VcParser>(documentName_));
    parsers_.push_back(std::make_unique<GnuParser>(documentName_));
    parsers_.push_back(std::make_unique<ParenthesesRule>(documentName_));
}

MessageChain::~MessageChain() = default;

ToolMessage MessageChain::read(std::string_view line, MessageTool tool)
{
    ToolMessage m;
    m.tool = tool;
    const auto finish = [&](ToolMessage& done) {
        done.ofDocument = done.namesPlace && NamesDocument(done.file, documentName_);
        return done;
    };
    if (inProgress_) {
        const Status status = inProgress_->handleLine(line, m);
        if (status != Status::NotHandled) {
            m.message = messages_;
            if (status == Status::Done)
                inProgress_ = nullptr;
            return finish(m);
        }
        inProgress_->reset();
        inProgress_ = nullptr;
        m = ToolMessage{};
        m.tool = tool;
    }
    for (const auto& parser : parsers_) {
        const Status status = parser->handleLine(line, m);
        if (status == Status::NotHandled) {
            m = ToolMessage{};
            m.tool = tool;
            continue;
        }
        m.message = ++messages_;
        if (status == Status::InProgress)
            inProgress_ = parser.get();
        return finish(m);
    }
    return m;
}

std::optional<int> ParseWholeNumber(const std::string& text) { return parseRtlInteger(text); }

bool NamesDocument(const std::string& file, const std::string& documentName)
{
    if (file.empty())
        return true;
    if (documentName.empty() || file.size() < documentName.size()
        || file.compare(file.size() - documentName.size(), documentName.size(), documentName) != 0)
        return false;
    // The name must stand whole: after a folder, a blank (a tool's word before it) or nothing.
    const std::size_t before = file.size() - documentName.size();
    return before == 0 || file[before - 1] == '/' || file[before - 1] == ' ' || file[before - 1] == '\t';
}

} // namespace vt
