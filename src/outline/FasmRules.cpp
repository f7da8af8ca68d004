// The structure rules of the flat assembler.
//
//   macro name, struc name                  Macroses, Structures; nothing inside their { }
//                                           counts but a structure's .fields, its children
//   name:  and  label name                  Labels
//   .local labels                           under the label, variable or procedure they
//                                           belong to (..name is global and leaves them be)
//   name db|dw|du|dd|dp|df|dq|dt|rb|rw|...  Variables
//   proc name                               Procedures (the proc macro of the includes)
//   name = value  and  name equ value       Constants
//
// ";" starts a comment; strings are '...' and "...". The state carried to the next line holds
// the depth of the braces open, what the outermost block is (a macro's body or a structure's),
// a macro or structure whose "{" is still to come, and what kind of item the last non-local
// name was.

#include "outline/Dialect.h"
#include "outline/DialectLexer.h"

#include <vector>

namespace vt {

namespace {

// Every byte but the blanks, the quotes, ";" and the characters fasm gives a meaning of their own.
constexpr std::array<bool, 256> kNameChars = NameChars([](unsigned char c) {
    if (c <= ' ' || c == 0x7F)
        return false;
    for (char special : std::string_view("+-/*=<>()[]{}:,|&~#`;\\'\""))
        if (c == static_cast<unsigned char>(special))
            return false;
    return true;
});

constexpr LexConfig kConfig{';', false, false, false, false, false, false, &kNameChars};

// The state's fields.
enum Parent : std::uint32_t { kNone = 0, kLabel = 1, kVariable = 2, kProc = 3 };
enum Block : std::uint32_t { kNoBlock = 0, kMacro = 1, kStruc = 2, kOther = 3 };
constexpr std::uint32_t kParentMask = 3;
constexpr unsigned kDepthShift = 2;  // 4 bits: braces open, up to 15
constexpr std::uint32_t kDepthMask = 15;
constexpr unsigned kBodyShift = 6;     // 2 bits: Block of the outermost open brace
constexpr unsigned kPendingShift = 8;  // 2 bits: Block whose "{" is still to come

bool validName(const Token& t)
{
    if (!t.word() || t.text == "@@" || t.text == "$" || t.text == "$$")
        return false;
    const auto c = static_cast<unsigned char>(t.text[0]);
    return !(c >= '0' && c <= '9');
}

bool local(std::string_view name) { return name.size() > 1 && name[0] == '.' && name[1] != '.'; }
bool special(std::string_view name) { return name.size() > 1 && name[0] == '.' && name[1] == '.'; }

std::string_view dataKind(const Token& t)
{
    static constexpr std::string_view kinds[] = {"db", "dw", "du", "dd", "dp", "df", "dq", "dt",
                                                 "rb", "rw", "rd", "rp", "rf", "rq", "rt"};
    if (t.word())
        for (std::string_view k : kinds)
            if (t.keyword(k))
                return k;
    return {};
}

class Fasm final : public LineRules {
public:
    LineState scan(std::string_view line, LineState before, LineItems& items) const override
    {
        thread_local std::vector<Token> tokens;
        LexLine(line, kConfig, false, tokens);
        std::uint32_t parent = before.value & kParentMask;
        std::uint32_t depth = (before.value >> kDepthShift) & kDepthMask;
        std::uint32_t body = (before.value >> kBodyShift) & 3;
        std::uint32_t pending = (before.value >> kPendingShift) & 3;

        if (depth == 0)
            statement(tokens, parent, pending, items);
        else if (depth == 1 && body == kStruc)
            field(tokens, items);

        for (const Token& t : tokens) {
            if (t.is('{')) {
                if (depth == 0) {
                    body = pending != kNoBlock ? pending : kOther;
                    pending = kNoBlock;
                }
                depth = depth < kDepthMask ? depth + 1 : depth;
            } else if (t.is('}') && depth > 0) {
                if (--depth == 0)
                    body = kNoBlock;
            }
        }
        return LineState{parent | (depth << kDepthShift) | (body << kBodyShift) | (pending << kPendingShift)};
    }

private:
    static void statement(const std::vector<Token>& tokens, std::uint32_t& parent, std::uint32_t& pending,
                          LineItems& items)
    {
        const auto at = [&](std::size_t i) { return i < tokens.size() ? tokens[i] : Token{}; };
        const Token first = at(0);
        const Token second = at(1);
        if (first.keyword("macro") || first.keyword("struc")) {
            const bool macro = first.keyword("macro");
            if (validName(second))
                items.add(macro ? Category::Macroses : Category::Structures, second.text, macro ? "macro" : "struc");
            pending = macro ? kMacro : kStruc;
            return;
        }
        if (first.keyword("proc")) {
            if (validName(second)) {
                items.add(Category::Procedures, second.text, "proc");
                if (!special(second.text))
                    parent = kProc;
            }
            return;
        }
        if (first.keyword("label")) {
            if (validName(second))
                add(Category::Labels, second.text, "label", parent, items);
            return;
        }
        if (!validName(first))
            return;
        if (second.is(':')) {
            add(Category::Labels, first.text, {}, parent, items);
            return;
        }
        if (second.is('=') || second.keyword("equ")) {
            items.add(Category::Constants, first.text, second.is('=') ? "=" : "equ");
            return;
        }
        if (const std::string_view kind = dataKind(second); !kind.empty())
            add(Category::Variables, first.text, kind, parent, items);
    }

    // A label or variable: a local one under what the last non-local name was, any other one
    // the new parent of the local ones that follow.
    static void add(Category category, std::string_view name, std::string_view kind, std::uint32_t& parent,
                    LineItems& items)
    {
        if (special(name)) {
            items.add(category, name, kind);
            return;
        }
        if (!local(name)) {
            items.add(category, name, kind);
            parent = category == Category::Variables ? kVariable : kLabel;
            return;
        }
        switch (parent) {
        case kLabel: items.add(Category::Labels, name, kind, 1); break;
        case kVariable: items.add(Category::Variables, name, kind, 1); break;
        case kProc: items.add(Category::Procedures, name, kind, 1); break;
        default: items.add(category, name, kind); break;
        }
    }

    // Inside a structure's braces: .name db ... and .name: are its fields.
    static void field(const std::vector<Token>& tokens, LineItems& items)
    {
        if (tokens.size() < 2 || !validName(tokens[0]) || !local(tokens[0].text))
            return;
        if (tokens[1].is(':'))
            items.add(Category::Structures, tokens[0].text, {}, 1);
        else if (const std::string_view kind = dataKind(tokens[1]); !kind.empty())
            items.add(Category::Structures, tokens[0].text, kind, 1);
    }
};

} // namespace

const LineRules& FasmLineRules()
{
    static const Fasm rules;
    return rules;
}

} // namespace vt
