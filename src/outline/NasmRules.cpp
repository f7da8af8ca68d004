// The structure rules of NASM (and YASM, which reads the same sources).
//
//   %macro name n, %imacro name n        Macroses (and a fact: name is a macro)
//   struc name ... endstruc              Structures, the fields inside as its children
//   name:  and  name  alone on a line     Labels (a word alone that is an instruction, a
//                                        directive or a macro of the text is none)
//   .local labels                        under the label, variable or structure they belong to
//   name db|dw|...|resb|... n            Variables (also after a colon, and with times n)
//   name equ ..., %define, %xdefine, %assign name   Constants
//   global name, call name               facts: such a label is a procedure
//
// A line is one statement; ";" starts a comment, strings are '...', "..." and `...`. The state
// carried to the next line says whether a struc block is open and what kind of item the last
// non-local name was, which is what a local label that follows belongs to.

#include "highlight/Mnemonics.h"
#include "outline/Dialect.h"
#include "outline/DialectLexer.h"

#include <vector>

namespace vt {

namespace {

constexpr std::array<bool, 256> kNameChars = NameChars([](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$'
           || c == '#' || c == '@' || c == '~' || c == '.' || c == '?' || c >= 0x80;
});

constexpr LexConfig kConfig{';', false, false, true, false, false, true, &kNameChars};

// What the last non-local name was: a local label that follows belongs to it.
enum Parent : std::uint32_t { kNone = 0, kCode = 1, kVariable = 2 };
constexpr std::uint32_t kParentMask = 3;
constexpr std::uint32_t kInStruc = 4;

bool validName(std::string_view name)
{
    if (name.empty() || name.find('%') != std::string_view::npos)
        return false;
    const auto c = static_cast<unsigned char>(name[0]);
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.' || c == '?' || c == '$' || c == '@'
          || c >= 0x80))
        return false;
    // "$" and "$$" are places, not names.
    return name.find_first_not_of('$') != std::string_view::npos;
}

bool local(std::string_view name) { return name.size() > 1 && name[0] == '.' && name[1] != '.'; }
// ..@name and ..start: global names that leave the local labels where they were.
bool special(std::string_view name) { return name.size() > 1 && name[0] == '.' && name[1] == '.'; }

// The data directive that a word is, lower case, or an empty view.
std::string_view dataKind(const Token& t)
{
    static constexpr std::string_view kinds[] = {"db",   "dw",   "dd",   "dq",   "dt",   "do",   "dy",   "dz",  "resb",
                                                 "resw", "resd", "resq", "rest", "reso", "resy", "resz", "incbin"};
    if (!t.word())
        return {};
    for (std::string_view k : kinds)
        if (t.keyword(k))
            return k;
    return {};
}

// Words that stand alone on a line without being labels.
bool directiveWord(const Token& t)
{
    static constexpr std::string_view words[] = {"iend",  "endstruc", "istruc", "struc",  "at",      "times",
                                                 "equ",   "section",  "segment", "bits",  "default", "extern",
                                                 "global", "common",  "static", "align",  "alignb",  "org",
                                                 "cpu",   "absolute", "use16",  "use32",  "use64",   "float"};
    for (std::string_view w : words)
        if (t.keyword(w))
            return true;
    return !dataKind(t).empty() || IsMnemonic(t.text);
}

class Nasm final : public LineRules {
public:
    LineState scan(std::string_view line, LineState before, LineItems& items) const override
    {
        thread_local std::vector<Token> tokens;
        LexLine(line, kConfig, false, tokens);
        std::uint32_t state = before.value;
        const auto at = [&](std::size_t i) { return i < tokens.size() ? tokens[i] : Token{}; };
        const Token first = at(0);
        if (!first.word())
            return before;
        if (first.text[0] == '%') {
            directive(first, at(1), items);
            return before;
        }
        if (first.keyword("struc")) {
            if (validName(at(1).text) && at(1).word())
                items.add(Category::Structures, at(1).text, "struc");
            return LineState{kInStruc | kNone};
        }
        if (first.keyword("endstruc"))
            return LineState{kNone};
        if (first.keyword("global")) {
            // global a, b:function, c
            for (std::size_t i = 1; i < tokens.size(); ++i) {
                if (tokens[i].word() && validName(tokens[i].text) && (i == 1 || tokens[i - 1].is(',')))
                    items.addFact(NameFact::Global, tokens[i].text);
            }
            return before;
        }
        if (first.keyword("call")) {
            call(tokens, 1, items);
            return before;
        }
        if (!validName(first.text))
            return before;

        const std::string_view name = first.text;
        std::size_t next = 1;
        const bool colon = at(next).is(':');
        if (colon)
            ++next;
        const Token after = at(next);
        if (after.keyword("equ")) {
            items.add(Category::Constants, name, "equ");
            return before;
        }
        std::string_view kind = dataKind(after);
        if (kind.empty() && after.keyword("times"))
            for (std::size_t i = next + 1; i < tokens.size() && kind.empty(); ++i)
                kind = dataKind(tokens[i]);
        const bool label = kind.empty() && (colon || after.kind == TokenKind::End);
        if (kind.empty() && !label)
            return before;  // an instruction, a directive or a macro with its operands
        if (label && !colon && directiveWord(first))
            return before;

        if (state & kInStruc) {
            items.add(Category::Structures, name, kind, 1);
            return before;
        }
        const Category category = label ? Category::Labels : Category::Variables;
        if (local(name)) {
            switch (state & kParentMask) {
            // The category of the label it belongs to, Labels or Procedures, is decided with
            // that label's.
            case kCode: items.add(Category::Labels, name, kind, 1, ItemRole::CodeChild); break;
            case kVariable: items.add(Category::Variables, name, kind, 1); break;
            default: items.add(category, name, kind); break;
            }
        } else if (label && special(name)) {
            items.add(Category::Labels, name, kind);
        } else if (label) {
            items.add(Category::Labels, name, kind, 0, colon ? ItemRole::CodeLabel : ItemRole::BareLabel);
            state = kCode;
            if (after.keyword("call"))
                call(tokens, next + 1, items);
        } else {
            items.add(Category::Variables, name, kind);
            if (!special(name))
                state = kVariable;
        }
        return LineState{state};
    }

    bool crossLine() const override { return true; }
    bool promoted(const NameFacts& facts) const override { return facts.called > 0 || facts.global > 0; }

private:
    static void directive(const Token& first, const Token& name, LineItems& items)
    {
        if (!name.word() || !validName(name.text))
            return;
        static constexpr std::string_view macros[] = {"%macro", "%imacro"};
        for (std::string_view d : macros)
            if (first.keyword(d)) {
                items.add(Category::Macroses, name.text, d);
                items.addFact(NameFact::Macro, name.text);
                return;
            }
        static constexpr std::string_view constants[] = {"%define", "%xdefine", "%idefine", "%ixdefine",
                                                         "%assign", "%iassign", "%defstr",  "%deftok"};
        for (std::string_view d : constants)
            if (first.keyword(d)) {
                items.add(Category::Constants, name.text, d);
                return;
            }
    }

    // call [near|far] name: the label name is called.
    static void call(const std::vector<Token>& tokens, std::size_t i, LineItems& items)
    {
        if (i < tokens.size() && (tokens[i].keyword("near") || tokens[i].keyword("far")))
            ++i;
        if (i >= tokens.size() || !tokens[i].word() || !validName(tokens[i].text))
            return;
        // call seg:offset, call name wrt ..plt: only a plain name or one with wrt.
        if (i + 1 < tokens.size() && !tokens[i + 1].keyword("wrt"))
            return;
        items.addFact(NameFact::Called, tokens[i].text);
    }
};

} // namespace

const LineRules& NasmLineRules()
{
    static const Nasm rules;
    return rules;
}

} // namespace vt
