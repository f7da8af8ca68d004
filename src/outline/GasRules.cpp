// The structure rules of the GNU assembler (AT&T or Intel syntax alike).
//
//   .macro name                                 Macroses
//   .struct 0 ... (until a section directive)   Structures: named by a label on the .struct
//                                               line, else by the first field (Point.x names
//                                               Point); the fields are its children
//   name:                                       Labels (.L locals and numeric labels left out)
//   name: .byte|.word|.long|.quad|.ascii|...    Variables, and .comm / .lcomm name
//   .equ / .set name, value  and  name = value  Constants
//   .type name, @function; .globl name; call name   facts: a label of a function type, or
//                                               one that is global and called, is a procedure
//
// "#" starts a comment, and so does "/*" up to "*/", also across lines; ";" separates
// statements; strings are "..." with backslash escapes, and 'c is one character. The state
// carried to the next line says whether the line ends inside a block comment and whether a
// .struct block is open and has its name.

#include "outline/Dialect.h"
#include "outline/DialectLexer.h"

#include <vector>

namespace vt {

namespace {

constexpr std::array<bool, 256> kNameChars = NameChars([](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$'
           || c == '.' || c >= 0x80;
});

constexpr LexConfig kConfig{'#', true, true, false, true, true, false, &kNameChars};

constexpr std::uint32_t kInComment = 1;
constexpr std::uint32_t kInStruct = 2;
constexpr std::uint32_t kStructNamed = 4;

bool validName(std::string_view name)
{
    if (name.empty())
        return false;
    const auto c = static_cast<unsigned char>(name[0]);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.' || c >= 0x80;
}

// A label the outline shows: not an assembler-local .L label, not a numeric one (1:).
bool shownLabel(std::string_view name) { return validName(name) && !(name.size() > 1 && name[0] == '.' && name[1] == 'L'); }

std::string_view keywordOf(const Token& t, std::initializer_list<std::string_view> words)
{
    if (t.word())
        for (std::string_view w : words)
            if (t.keyword(w))
                return w;
    return {};
}

std::string_view dataKind(const Token& t)
{
    return keywordOf(t, {".byte", ".word", ".short", ".hword", ".int", ".long", ".quad", ".octa", ".2byte", ".4byte",
                         ".8byte", ".ascii", ".asciz", ".string", ".space", ".zero", ".skip", ".fill", ".float",
                         ".single", ".double"});
}

bool sectionDirective(const Token& t)
{
    return !keywordOf(t, {".text", ".data", ".bss", ".section", ".previous", ".pushsection", ".popsection"}).empty();
}

class Gas final : public LineRules {
public:
    LineState scan(std::string_view line, LineState before, LineItems& items) const override
    {
        thread_local std::vector<Token> tokens;
        const bool inComment = LexLine(line, kConfig, (before.value & kInComment) != 0, tokens);
        std::uint32_t state = before.value & ~kInComment;
        std::size_t i = 0;
        while (i < tokens.size()) {
            std::size_t end = i;
            while (end < tokens.size() && tokens[end].kind != TokenKind::Separator)
                ++end;
            statement(tokens, i, end, state, items);
            i = end + 1;
        }
        return LineState{state | (inComment ? kInComment : 0)};
    }

    bool crossLine() const override { return true; }
    bool promoted(const NameFacts& facts) const override
    {
        return facts.function > 0 || (facts.global > 0 && facts.called > 0);
    }

private:
    static void statement(const std::vector<Token>& tokens, std::size_t i, std::size_t end, std::uint32_t& state,
                          LineItems& items)
    {
        const auto at = [&](std::size_t k) { return k < end ? tokens[k] : Token{}; };
        // Labels first, any number of them.
        while (at(i).word() && at(i + 1).is(':')) {
            const std::string_view name = at(i).text;
            i += 2;
            if (!shownLabel(name))
                continue;
            if (at(i).keyword(".struct")) {
                items.add(Category::Structures, name, ".struct");
                state |= kInStruct | kStructNamed;
                return;
            }
            if (state & kInStruct) {
                field(name, state, items);
                continue;
            }
            if (const std::string_view kind = dataKind(at(i)); !kind.empty()) {
                items.add(Category::Variables, name, kind);
                return;
            }
            items.add(Category::Labels, name, {}, 0, ItemRole::CodeLabel);
        }
        const Token head = at(i);
        if (!head.word())
            return;
        const Token name = at(i + 1);
        const bool named = name.word() && validName(name.text);
        if (head.keyword(".struct")) {
            // .struct 0 begins a structure; .struct base + n inside one goes on with it.
            if (!(state & kInStruct) || (name.text == "0" && at(i + 2).kind == TokenKind::End))
                state = (state & ~kStructNamed) | kInStruct;
            return;
        }
        if (sectionDirective(head)) {
            state &= ~(kInStruct | kStructNamed);
            return;
        }
        if (head.keyword(".macro")) {
            if (named)
                items.add(Category::Macroses, name.text, ".macro");
        } else if (const std::string_view kind = keywordOf(head, {".equ", ".set", ".equiv", ".eqv"}); !kind.empty()) {
            if (named)
                items.add(Category::Constants, name.text, kind);
        } else if (const std::string_view kind = keywordOf(head, {".comm", ".lcomm"}); !kind.empty()) {
            if (named)
                items.add(Category::Variables, name.text, kind);
        } else if (head.keyword(".globl") || head.keyword(".global")) {
            for (std::size_t k = i + 1; k < end; ++k)
                if (tokens[k].word() && validName(tokens[k].text) && (k == i + 1 || tokens[k - 1].is(',')))
                    items.addFact(NameFact::Global, tokens[k].text);
        } else if (head.keyword(".type")) {
            // .type name, @function (also %function, STT_FUNC, "function")
            if (!named || !at(i + 2).is(','))
                return;
            std::size_t k = i + 3;
            if (at(k).is('@') || at(k).is('%'))
                ++k;
            const Token type = at(k);
            if (type.keyword("function") || type.keyword("stt_func") || type.text == "\"function\"")
                items.addFact(NameFact::Function, name.text);
        } else if (!keywordOf(head, {"call", "callq", "calll", "callw"}).empty()) {
            // call name or call name@PLT; not call *%rax.
            if (named && (at(i + 2).kind == TokenKind::End || at(i + 2).is('@')))
                items.addFact(NameFact::Called, name.text);
        } else if (validName(head.text) && name.is('=') && !at(i + 2).is('=')) {
            items.add(Category::Constants, head.text, "=");
        }
    }

    // A label inside a .struct block: the first one names the block (by what stands before
    // its first dot, when it has one inside), the others are its fields.
    static void field(std::string_view name, std::uint32_t& state, LineItems& items)
    {
        if (state & kStructNamed) {
            items.add(Category::Structures, name, {}, 1);
            return;
        }
        state |= kStructNamed;
        const std::size_t dot = name.find('.', 1);
        if (dot == std::string_view::npos) {
            items.add(Category::Structures, name, ".struct");
            return;
        }
        items.add(Category::Structures, name.substr(0, dot), ".struct");
        items.add(Category::Structures, name, {}, 1);
    }
};

} // namespace

const LineRules& GasLineRules()
{
    static const Gas rules;
    return rules;
}

} // namespace vt
