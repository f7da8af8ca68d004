/*
 * Builds the completion list for the word before the caret. OfferCompletions first has
 * CompletionWord cut that word from the line, then collects candidates through allCompletions, and
 * drops or shortens the result depending on what asked for it. Completions takes the same
 * collecting step with a word and a limit given by the caller. Matching folds ASCII letters only,
 * and nothing is kept between calls, so each call walks the document's names and the word tables
 * again.
 */
#include "outline/Completion.h"

#include "highlight/AsmTokenizer.h"
#include "highlight/Mnemonics.h"
#include "outline/DialectWords.h"

#include <algorithm>
#include <unordered_set>

namespace vt {

namespace {

// The list shows an entry of up to 1000 bytes whole; names are kept well below.
constexpr std::size_t kLongestName = 200;

bool isWordByte(char c)
{
    // Through unsigned char, since plain char may be signed and a byte of a UTF-8 letter would
    // then be negative and fail the test against 0x80.
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '_' || c == '.'
           || c == '?' || c == '@' || u >= 0x80;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Whether word begins with prefix, ASCII letters in either case.
bool beginsWithAnyCase(std::string_view word, std::string_view prefix)
{
    // Keeps word[i] in range below. An empty prefix passes for every word, which is how Ctrl+Space
    // on a blank offers the whole vocabulary.
    if (word.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(word[i]) != lower(prefix[i]))
            return false;
    return true;
}

bool equalAnyCase(std::string_view a, std::string_view b) { return a.size() == b.size() && beginsWithAnyCase(a, b); }

// A word of the assembler's own (lower case) in the case typed: the letters typed as they
// stand, the rest upper case when every letter typed is upper case, else lower case.
std::string inTypedCase(std::string_view typed, std::string_view word)
{
    // Characters without case, such as "%" or ".", have no say: "%EA" counts as all upper case and
    // turns "%eax" into "%EAX", while "%" alone has no letters and leaves the rest as stored. The
    // word must already begin with typed, because only its bytes behind typed.size() are used.
    bool letters = false, allUpper = true;
    for (char c : typed)
        if (lower(c) != upper(c)) {
            letters = true;
            allUpper = allUpper && c == upper(c);
        }
    std::string result(typed);
    for (std::size_t i = typed.size(); i < word.size(); ++i)
        result += letters && allUpper ? upper(word[i]) : word[i];
    return result;
}

// The order of the sources in the list.
enum Tier { NameSameCase, NameOtherCase, MnemonicWord, RegisterWord, DirectiveWord };

// Tiers are compared by value when the list is sorted, so moving an enumerator moves its whole
// group in the list.
struct Candidate {
    std::string word;
    Tier tier;
};

} // namespace

std::optional<std::string_view> CompletionWord(std::string_view line)
{
    if (line.size() > kLongestCompletionLine)
        return std::nullopt;
    if (!line.empty()) {
        // Only the token that reaches the caret matters. For "mov eax ; co" that is the comment,
        // so there is no word, while a comment or string that ended earlier in the line changes
        // nothing.
        TokenKind last = TokenKind::Space;
        ForEachToken(line, [&](const Token& t) {
            if (t.start + t.length == line.size())
                last = t.kind;
        });
        if (last == TokenKind::Comment || last == TokenKind::String)
            return std::nullopt;
    }
    // Walks back from the caret over word bytes, then takes in at most one "%": "mov %ea" gives
    // "%ea". With a blank before the caret the word is empty, which is a valid result and differs
    // from none.
    std::size_t start = line.size();
    while (start > 0 && isWordByte(line[start - 1]))
        --start;
    if (start > 0 && line[start - 1] == '%')
        --start;
    const std::string_view word = line.substr(start);
    // Looks behind leading "%" and "." for a digit, so "12", ".5" and "%1" are refused, while "x1"
    // goes through.
    std::size_t first = 0;
    while (first < word.size() && (word[first] == '%' || word[first] == '.'))
        ++first;
    if (first < word.size() && isDigit(word[first]))
        return std::nullopt;
    // The result is a view into line and is valid only as long as the caller's text is.
    return word;
}

namespace {

// Every word that begins with typed, best first, each once.
std::vector<std::string> allCompletions(std::string_view typed, const StructureTables& names, Dialect dialect)
{
    std::vector<Candidate> found;
    // Items start at 1 because entry 0 of a table is its header. The same name may turn up in
    // several categories; the duplicates go after sorting.
    for (Category c : kCategories) {
        const CategoryTable& table = names[c];
        for (int i = 1; i <= table.count(); ++i) {
            const std::string& name = table.entry(i).Name;
            if (name.size() <= kLongestName && beginsWithAnyCase(name, typed))
                found.push_back({name, name.compare(0, typed.size(), typed) == 0 ? NameSameCase : NameOtherCase});
        }
    }
    // A bit mask: a mnemonic or register is taken when it shares at least one bit with the
    // dialect's.
    const unsigned assemblers = AssemblersOf(dialect);
    for (const Mnemonic& m : MnemonicList())
        if ((m.assemblers & assemblers) && beginsWithAnyCase(m.name, typed))
            found.push_back({inTypedCase(typed, m.name), MnemonicWord});
    // GNU as writes its registers after a "%"; Intel syntax (.intel_syntax noprefix) without.
    const bool percent = dialect == Dialect::Gas && typed.starts_with('%');
    // Register names are matched without the "%", which is put back before the case is applied:
    // "%ea" looks for "ea", finds "eax" and offers "%eax".
    const std::string_view registerTyped = percent ? typed.substr(1) : typed;
    for (const Register& r : RegisterTable())
        if ((r.assemblers & assemblers) && beginsWithAnyCase(r.name, registerTyped))
            found.push_back({inTypedCase(typed, (percent ? "%" : "") + std::string(r.name)), RegisterWord});
    for (std::string_view d : DirectivesOf(dialect))
        if (beginsWithAnyCase(d, typed))
            found.push_back({inTypedCase(typed, d), DirectiveWord});

    // Tier comes first, then length, then bytes: for "st" a name "stop" stands before "start".
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.tier != b.tier)
            return a.tier < b.tier;
        if (a.word.size() != b.word.size())
            return a.word.size() < b.word.size();
        return a.word < b.word;
    });
    std::vector<std::string> words;
    words.reserve(found.size());
    // The set holds views into the strings of found, so found must not change while it is in use.
    // Equal words can lie in different tiers and so far apart, for example a label named like a
    // mnemonic; the first one met has the better tier and stays.
    std::unordered_set<std::string_view> seen;
    for (const Candidate& c : found)
        if (seen.insert(c.word).second)
            words.push_back(c.word);
    return words;
}

} // namespace

std::vector<std::string> Completions(std::string_view typed, const StructureTables& names, Dialect dialect,
                                     std::size_t limit)
{
    std::vector<std::string> words = allCompletions(typed, names, dialect);
    // Cut only after sorting, so what falls away is the end of the order.
    if (words.size() > limit)
        words.resize(limit);
    return words;
}

CompletionOffer OfferCompletions(std::string_view lineToCaret, char next, const StructureTables& names,
                                 Dialect dialect, CompletionTrigger trigger)
{
    const std::optional<std::string_view> word = CompletionWord(lineToCaret);
    if (!word)
        return {};
    // The size is in bytes and includes a leading "%". A '\0' for the end of the line is no word
    // byte, so it lets the offer through.
    if (trigger == CompletionTrigger::Typed && (word->size() < 2 || isWordByte(next)))
        return {};
    std::vector<std::string> words = allCompletions(*word, names, dialect);
    // Tested on the full list, before the cut, so that a finished word is noticed even when it
    // sorts behind the first 200. Typing "mov" gives no list if "mov" is among the words, although
    // longer ones match too.
    if (trigger == CompletionTrigger::Typed
        && std::any_of(words.begin(), words.end(), [&](const std::string& w) { return equalAnyCase(w, *word); }))
        return {};
    if (words.size() > kMaxCompletions)
        words.resize(kMaxCompletions);
    return {word->size(), std::move(words)};
}

} // namespace vt
