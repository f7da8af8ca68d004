/*
 * Tracks which section an assembler listing is in by reading its directives one line at a time.
 * observe() hands a line to the reader for its dialect, which turns section directives into set,
 * push, pop or previous operations and conditionals into a stack of branches. An operation takes
 * effect at once outside conditionals or in a branch known to be taken; in an undecided branch it
 * waits until placed() shows that the branch was taken. For a line that places something, the
 * order is therefore observe(), placed(), then current().
 */
#include "toolchain/ListingSections.h"

#include "platform/AsciiCase.h"

#include <algorithm>
#include <tuple>

namespace vt {

namespace {

constexpr std::size_t kMaxStack = 256;  // a listing that pushes without end stays small

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimLeft(std::string_view s)
{
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    return s;
}

// The next word of s (up to a blank or one of stops), lower-cased when asked; s moves past it.
std::string word(std::string_view& s, std::string_view stops = {}, bool lower = true)
{
    // Leading blanks are dropped first, so the result is empty only when s runs out or begins with
    // a stop. The stop itself stays in s.
    s = trimLeft(s);
    std::size_t n = 0;
    while (n < s.size() && !blank(s[n]) && stops.find(s[n]) == std::string_view::npos)
        ++n;
    const std::string_view w = s.substr(0, n);
    s.remove_prefix(n);
    return lower ? toLowerAscii(w) : std::string(w);
}

// substr() clamps to the length of s, so a text shorter than the prefix compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// A section name as GNU as takes it: quoted, or up to a comma or a blank.
std::string gasSectionName(std::string_view rest)
{
    // rest is a copy of the view, so the caller's position does not move. For .text.hot,"ax" the
    // result is .text.hot, with its case kept.
    rest = trimLeft(rest);
    if (!rest.empty() && rest.front() == '"') {
        const std::size_t close = rest.find('"', 1);
        return std::string(rest.substr(1, close == std::string_view::npos ? rest.npos : close - 1));
    }
    return word(rest, ",", false);
}

bool identifierChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '$';
}

} // namespace

ListingSections::ListingSections(Dialect dialect) : dialect_(dialect) {}

void ListingSections::observe(std::string_view text)
{
    if (dialect_ == Dialect::Nasm) {
        observeNasm(text);
        return;
    }
    // Statements are parted by ";" and end at "#", outside quotes.
    bool quoted = false;
    // One step past the end reads as ";", which hands over the last statement without a separate
    // case after the loop.
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ';';
        if (quoted) {
            // Skips the character after a backslash, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false;
            continue;
        }
        if (c == '"') {
            quoted = true;
        } else if (c == ';' || c == '#') {
            observeGas(text.substr(start, i - start));
            if (c == '#')
                return;
            start = i + 1;
        }
    }
}

void ListingSections::observeNasm(std::string_view text)
{
    // The bracketed form reads like the plain one: [section .data] gives the word section, then
    // .data, as "]" ends a word too.
    text = trimLeft(text);
    if (!text.empty() && text.front() == '[')
        text.remove_prefix(1);
    std::string_view rest = text;
    const std::string first = word(rest, "]");
    // Definitions are checked before conditionals, so an %if in a macro's body never opens a
    // branch that the listing's own %endif would have to match.
    if (first == "%macro" || first == "%imacro" || first == "%rmacro" || first == "%irmacro" || first == "%rep") {
        ++definitions_;
        return;
    }
    if (first == "%endmacro" || first == "%endm" || first == "%endrep") {
        // An end without a start leaves the depth at 0; a negative depth would let the next
        // definition's body through.
        definitions_ = std::max(0, definitions_ - 1);
        return;
    }
    if (definitions_ > 0)
        return;
    // The prefix also takes in forms such as %ifdef and %ifidn, and %elif likewise covers
    // %elifdef.
    if (startsWith(first, "%if"))
        openBranch();
    else if (startsWith(first, "%elif") || first == "%else")
        nextBranch();
    else if (first == "%endif")
        closeBranch();
    else if (first == "section" || first == "segment") {
        const std::string name = word(rest, "]", false);
        if (!name.empty())
            operate({OpKind::Set, name});
    } else if (first == "absolute")
        operate({OpKind::Set, "absolute"});
    else if (first == "struc")
        operate({OpKind::Push, "absolute"});
    else if (first == "endstruc")
        operate({OpKind::Pop, {}});
}

void ListingSections::observeGas(std::string_view statement)
{
    statement = trimLeft(statement);
    // The marks of an expansion's lines, then labels.
    while (!statement.empty() && statement.front() == '>')
        statement = trimLeft(statement.substr(1));
    // Several labels may precede a directive: "a: b: .data" is cut down to ".data". Without a
    // colon right after the name, the text is left as it is.
    for (;;) {
        std::size_t n = 0;
        while (n < statement.size() && identifierChar(statement[n]))
            ++n;
        if (n == 0 || n >= statement.size() || statement[n] != ':')
            break;
        statement = trimLeft(statement.substr(n + 1));
    }
    std::string_view rest = statement;
    const std::string first = word(rest);
    if (first == ".macro" || first == ".rept" || first == ".irp" || first == ".irpc") {
        ++definitions_;
        return;
    }
    if (first == ".endm" || first == ".endr") {
        definitions_ = std::max(0, definitions_ - 1);
        return;
    }
    if (definitions_ > 0)
        return;
    if (first == ".elseif" || first == ".else")
        nextBranch();
    else if (first == ".endif")
        closeBranch();
    else if (startsWith(first, ".if"))
        openBranch();
    else if (first == ".text" || first == ".data" || first == ".bss")
        operate({OpKind::Set, first});
    else if (first == ".section") {
        const std::string name = gasSectionName(rest);
        if (!name.empty())
            operate({OpKind::Set, name});
    } else if (first == ".pushsection") {
        const std::string name = gasSectionName(rest);
        if (!name.empty())
            operate({OpKind::Push, name});
    } else if (first == ".popsection")
        operate({OpKind::Pop, {}});
    else if (first == ".previous")
        operate({OpKind::Previous, {}});
}

void ListingSections::openBranch()
{
    Branch b;
    if (!branches_.empty() && branches_.back().state == BranchState::NotTaken)
        b.state = BranchState::NotTaken;  // within a branch not taken nothing is taken
    if (branches_.size() < kMaxStack)
        branches_.push_back(std::move(b));
}

// Once one branch of a chain is taken, the later ones cannot be. If a line placed bytes under .if,
// the .else starts as NotTaken; if nothing was placed there, it starts as Unknown. Directives
// still pending from the branch being left are discarded.
void ListingSections::nextBranch()
{
    if (branches_.empty())
        return;
    Branch& b = branches_.back();
    b.chainTaken = b.chainTaken || b.state == BranchState::Taken;
    b.pending.clear();
    // The entry below the top is the enclosing branch. If that was not taken, an .else inside it
    // must not become Unknown, or a later placed() could apply its directives.
    const bool outerNotTaken = branches_.size() > 1 && branches_[branches_.size() - 2].state == BranchState::NotTaken;
    b.state = b.chainTaken || outerNotTaken ? BranchState::NotTaken : BranchState::Unknown;
}

void ListingSections::closeBranch()
{
    if (!branches_.empty())
        branches_.pop_back();
}

// Directives in a NotTaken branch are dropped; those in an Unknown one are held in order for
// placed().
void ListingSections::operate(Op op)
{
    if (branches_.empty() || branches_.back().state == BranchState::Taken) {
        apply(op);
        return;
    }
    Branch& b = branches_.back();
    if (b.state == BranchState::Unknown && b.pending.size() < kMaxStack)
        b.pending.push_back(std::move(op));
}

void ListingSections::placed()
{
    // Every branch around the line is taken: their directives count, outer ones first.
    for (Branch& b : branches_) {
        // Taken branches have already applied their directives, and NotTaken ones have none to
        // apply.
        if (b.state != BranchState::Unknown)
            continue;
        b.state = BranchState::Taken;
        for (const Op& op : b.pending)
            apply(op);
        b.pending.clear();
    }
}

// Keeps section_ and previous_ in step. From .text, setting .data leaves .text as previous, and
// .previous then swaps the two, so a second .previous returns to .data.
void ListingSections::apply(const Op& op)
{
    switch (op.kind) {
    case OpKind::Set:
        previous_ = section_;
        section_ = op.name;
        break;
    case OpKind::Push:
        // The pair is saved before either name changes, so a pop restores the previous section as
        // well as the current one.
        if (stack_.size() < kMaxStack)
            stack_.emplace_back(section_, previous_);
        previous_ = section_;
        section_ = op.name;
        break;
    case OpKind::Pop:
        if (!stack_.empty()) {
            // Both names are copied out before pop_back() destroys the entry. A pop with nothing
            // pushed changes nothing.
            std::tie(section_, previous_) = stack_.back();
            stack_.pop_back();
        }
        break;
    case OpKind::Previous:
        std::swap(section_, previous_);
        break;
    }
}

} // namespace vt
