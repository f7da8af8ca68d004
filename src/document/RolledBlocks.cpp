#include "document/RolledBlocks.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace vt {

namespace {

// At most this many characters stand between the two carets of a marker.
constexpr std::size_t kMarkerReach = RolledBlocks::kMaxName + 1;

// The lines joined with their breaks (CR LF where none is given), nothing after the last.
std::string blockText(const std::vector<std::string>& lines, const std::vector<std::string>& breaks = {})
{
    std::size_t size = 0;
    for (const auto& l : lines)
        size += l.size() + 2;
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += i - 1 < breaks.size() ? breaks[i - 1] : std::string("\r\n");
        text += lines[i];
    }
    return text;
}

std::string marker(std::string_view name)
{
    std::string m;
    m.reserve(name.size() + 2);
    m += '^';
    m += name;
    m += '^';
    return m;
}

} // namespace

bool RolledBlocks::contains(std::string_view name) const { return slotOf(name).has_value(); }

// The length table turns away most caret pairs in ordinary text before a string is built for the
// map lookup. The size test has to come first, since the length is used as an index into that
// table.
std::optional<std::size_t> RolledBlocks::slotOf(std::string_view name) const
{
    if (name.empty() || name.size() > kMaxName || !nameLengths_[name.size()])
        return std::nullopt;
    const auto it = slots_.find(std::string(name));
    if (it == slots_.end())
        return std::nullopt;
    return it->second;
}

// Erasing a block moves every later one down a slot, so stored slots go stale. The length flags
// are rebuilt too, because another block may still have a name as long as the removed one.
void RolledBlocks::reindex()
{
    slots_.clear();
    std::fill(nameLengths_.begin(), nameLengths_.end(), 0);
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        slots_.emplace(blocks_[i].name, i);
        nameLengths_[blocks_[i].name.size()] = 1;
    }
}

std::optional<std::pair<std::size_t, std::size_t>> RolledBlocks::markerAt(std::string_view text, std::size_t open) const
{
    // The distance between the carets is the name's length plus one, so a name of 255 bytes gives
    // 256, just within reach.
    for (std::size_t close = text.find('^', open + 1); close != std::string_view::npos && close - open <= kMarkerReach;
         close = text.find('^', close + 1)) {
        if (const auto slot = slotOf(text.substr(open + 1, close - open - 1)))
            return std::pair{*slot, close};
    }
    return std::nullopt;
}

std::optional<RolledBlocks::Refusal> RolledBlocks::check(std::string_view name, const std::vector<std::string>& lines) const
{
    if (full())
        return Refusal::TableFull;
    if (name.size() > kMaxName)
        return Refusal::NameTooLong;
    if (name.find('^') != std::string_view::npos)
        return Refusal::NameWithCaret;
    if (contains(name))
        return Refusal::DuplicateName;
    const std::string text = blockText(lines);
    // The new name is not in the table yet, so markerAt below cannot recognise its marker; it
    // needs this test of its own.
    if (text.find(marker(name)) != std::string::npos)
        return Refusal::OwnMarker;
    for (std::size_t open = text.find('^'); open != std::string::npos; open = text.find('^', open + 1)) {
        if (markerAt(text, open))
            return Refusal::MarkerInLines;
    }
    return std::nullopt;
}

std::string RolledBlocks::roll(std::string_view name, const std::vector<std::string>& lines,
                               const std::vector<std::string>& breaks)
{
    blocks_.push_back({std::string(name), blockText(lines, breaks)});
    slots_.emplace(blocks_.back().name, blocks_.size() - 1);
    nameLengths_[name.size()] = 1;
    return marker(name);
}

std::optional<std::vector<std::string>> RolledBlocks::unroll(std::string_view line, std::vector<std::string>* breaks)
{
    const std::size_t open = line.find('^');
    if (open == std::string_view::npos)
        return std::nullopt;
    const std::size_t close = line.find('^', open + 1);
    if (close == std::string_view::npos)
        return std::nullopt;
    const auto slot = slotOf(line.substr(open + 1, close - open - 1));
    if (!slot)
        return std::nullopt;

    std::string content(line.substr(0, open));
    content += blocks_[*slot].text;
    const std::string_view after = line.substr(close + 1);
    blocks_.erase(blocks_.begin() + std::ptrdiff_t(*slot));
    reindex();

    // The block's lines at their breaks (CR LF, CR or LF), each break kept.
    std::vector<std::string> result;
    if (breaks)
        breaks->clear();
    std::size_t from = 0;
    for (std::size_t at = content.find_first_of("\r\n"); at != std::string::npos; at = content.find_first_of("\r\n", from)) {
        result.push_back(content.substr(from, at - from));
        const std::size_t length = content.compare(at, 2, "\r\n") == 0 ? 2 : 1;
        if (breaks)
            breaks->push_back(content.substr(at, length));
        from = at + length;
    }
    result.push_back(content.substr(from));
    if (!after.empty())
        result.emplace_back(after);
    return result;
}

namespace {

// One expansion of a block during a write: which block, and the expansion whose text held
// the marker (the innermost one that held all of it). Index 0 is the written text itself.
struct Expansion {
    std::ptrdiff_t slot; // -1 for the written text
    std::size_t parent;
    std::size_t depth;
};

// Text still to be scanned, and the expansion it belongs to. Text taken back from the
// output to be scanned again is owned by its frame.
struct Frame {
    std::string owned;
    std::string_view rest;
    std::size_t expansion;
};

} // namespace

bool RolledBlocks::mayExpand(std::string_view text) const
{
    return !blocks_.empty() && text.find('^') != std::string_view::npos;
}

// The text is scanned from its start; the first marker found is replaced by its block, and
// the scan goes on at the carets just before the inserted lines (those within reach of it),
// so a marker that the lines form with the text around them, or that they hold, is found
// as well. So the result holds no marker of a rolled block: scanning it again would replace
// nothing. A marker that lies wholly inside an expansion of its own block is passed over.
std::string RolledBlocks::expand(std::string_view text, std::size_t limit) const
{
    if (!mayExpand(text))
        return std::string(text);

    const auto tooLong = [&] {
        return std::length_error("The rolled blocks expand to more than " + std::to_string(limit >> 20)
                                 + " MB. Nothing was written.");
    };
    std::string out;
    out.reserve(text.size());
    // Where the output's last pieces came from, so that text taken back keeps its expansion.
    std::vector<std::pair<std::size_t, std::size_t>> runs; // (start in out, expansion)
    const auto emit = [&](std::string_view piece, std::size_t expansion) {
        if (piece.empty())
            return;
        // Every piece is measured as it is appended: the text around a marker counts as
        // much as the block that replaces it.
        if (out.size() + piece.size() > limit)
            throw tooLong();
        if (runs.empty() || runs.back().second != expansion)
            runs.emplace_back(out.size(), expansion);
        out.append(piece);
    };

    std::vector<Expansion> expansions{{-1, 0, 0}};
    const auto common = [&](std::size_t a, std::size_t b) {
        while (expansions[a].depth > expansions[b].depth)
            a = expansions[a].parent;
        while (expansions[b].depth > expansions[a].depth)
            b = expansions[b].parent;
        while (a != b) {
            a = expansions[a].parent;
            b = expansions[b].parent;
        }
        return a;
    };
    const auto expanding = [&](std::size_t expansion, std::size_t slot) {
        for (std::size_t e = expansion; e != 0; e = expansions[e].parent)
            if (expansions[e].slot == std::ptrdiff_t(slot))
                return true;
        return false;
    };

    std::deque<Frame> stack; // the back is scanned first
    stack.push_back({{}, text, 0});
    std::string window; // the characters within reach of a caret when they span frames
    std::vector<std::pair<std::size_t, std::size_t>> pieces; // (end in the reach, frame index)
    std::size_t markers = 0;
    const bool caretNames = std::any_of(blocks_.begin(), blocks_.end(),
                                        [](const Block& b) { return b.name.find('^') != std::string::npos; });

    while (!stack.empty()) {
        Frame& top = stack.back();
        const std::size_t caret = top.rest.find('^');
        if (caret == std::string_view::npos) {
            emit(top.rest, top.expansion);
            stack.pop_back();
            continue;
        }
        emit(top.rest.substr(0, caret), top.expansion);
        top.rest.remove_prefix(caret);

        // The characters a marker opened by this caret can reach, and where each came from.
        std::string_view reach;
        pieces.clear();
        if (top.rest.size() > kMarkerReach || stack.size() == 1) {
            reach = top.rest.substr(0, kMarkerReach + 1);
            pieces.emplace_back(reach.size(), stack.size() - 1);
        } else {
            window.clear();
            for (std::size_t f = stack.size(); f-- > 0 && window.size() <= kMarkerReach;) {
                window.append(stack[f].rest.substr(0, kMarkerReach + 1 - window.size()));
                pieces.emplace_back(window.size(), f);
            }
            reach = window;
        }

        std::optional<std::size_t> slot;
        std::size_t close = reach.find('^', 1);
        std::size_t within = 0;
        for (; close != std::string_view::npos; close = reach.find('^', close + 1)) {
            const auto named = slotOf(reach.substr(1, close - 1));
            if (!named)
                continue;
            // The innermost expansion that holds the whole marker.
            within = stack[pieces.front().second].expansion;
            for (const auto& [end, frame] : pieces) {
                within = common(within, stack[frame].expansion);
                if (end > close)
                    break;
            }
            if (!expanding(within, *named)) {
                slot = named;
                break;
            }
        }
        if (!slot) {
            emit("^", top.expansion);
            top.rest.remove_prefix(1);
            continue;
        }

        if (++markers > kMaxMarkers)
            throw tooLong();
        // Take the marker out of the frames it lies in, and put the block's lines in its place.
        for (std::size_t left = close + 1; left > 0;) {
            Frame& f = stack.back();
            const std::size_t n = std::min(left, f.rest.size());
            f.rest.remove_prefix(n);
            left -= n;
            if (f.rest.empty())
                stack.pop_back();
        }
        const std::string_view body = blocks_[*slot].text;
        expansions.push_back({std::ptrdiff_t(*slot), within, expansions[within].depth + 1});
        if (!body.empty())
            stack.push_back({{}, body, expansions.size() - 1});

        // A caret just before the lines may open a marker with them: scan from it again.
        // Without names that hold carets, only the last caret can.
        const std::size_t from = out.size() > kMarkerReach ? out.size() - kMarkerReach : 0;
        const std::string_view tail = std::string_view(out).substr(from);
        const std::size_t found = caretNames ? tail.find('^') : tail.rfind('^');
        if (found == std::string_view::npos)
            continue;
        const std::size_t again = from + found;
        std::size_t r = runs.size();
        while (runs[r - 1].first > again)
            --r;
        // runs[r - 1] holds the caret. Pieces go back from the last one, so that the
        // caret's is scanned first; each keeps its expansion.
        std::size_t end = out.size();
        for (std::size_t i = runs.size(); i-- > r - 1;) {
            const std::size_t start = std::max(runs[i].first, again);
            stack.push_back({out.substr(start, end - start), {}, runs[i].second});
            stack.back().rest = stack.back().owned;
            end = start;
        }
        out.resize(again);
        runs.resize(r);
        if (runs.back().first == out.size())
            runs.pop_back();
        // Only the runs within reach of the output's end can be needed again.
        if (runs.size() > 64) {
            std::size_t keep = runs.size() - 1;
            while (keep > 0 && runs[keep].first + kMarkerReach > out.size())
                --keep;
            runs.erase(runs.begin(), runs.begin() + std::ptrdiff_t(keep));
        }
    }
    return out;
}

std::string refusalMessage(RolledBlocks::Refusal refusal, const MessageTexts& texts)
{
    switch (refusal) {
    case RolledBlocks::Refusal::TableFull:
        return texts.rollTableFull;
    case RolledBlocks::Refusal::NameTooLong:
        return texts.rollNameTooLong;
    case RolledBlocks::Refusal::NameWithCaret:
        return texts.rollNameWithCaret;
    case RolledBlocks::Refusal::DuplicateName:
        return texts.rollNameInUse;
    case RolledBlocks::Refusal::OwnMarker:
        return texts.rollOwnMarker;
    case RolledBlocks::Refusal::MarkerInLines:
        return texts.rollMarkerInLines;
    }
    return {};
}

bool rollLines(RolledBlocks& blocks, LineBuffer& lines, LineRange range, RollQuestions& questions,
               const MessageTexts& texts)
{
    const int first = std::max(range.first, 0);
    const int last = std::min(range.last, lines.lineCount() - 1);
    if (first > last)
        return false;
    if (blocks.full()) {
        questions.tell(refusalMessage(RolledBlocks::Refusal::TableFull, texts));
        return false;
    }
    std::vector<std::string> rolled;
    std::vector<std::string> breaks;
    for (int i = first; i <= last; ++i) {
        rolled.push_back(lines.line(i));
        if (i < last)
            breaks.push_back(lines.lineBreak(i));
    }
    for (;;) {
        const auto name = questions.askBlockName();
        if (!name || name->empty())
            return false;
        const auto refusal = blocks.check(*name, rolled);
        if (!refusal) {
            lines.replaceLines(first, last - first + 1, {blocks.roll(*name, rolled, breaks)});
            return true;
        }
        questions.tell(refusalMessage(*refusal, texts));
        // A marker of another block in the lines ends the command; every other refusal is
        // about the name, so the name is asked for again.
        if (*refusal == RolledBlocks::Refusal::MarkerInLines)
            return false;
    }
}

bool unrollLine(RolledBlocks& blocks, LineBuffer& lines, int line)
{
    if (line < 0 || line >= lines.lineCount())
        return false;
    std::vector<std::string> breaks;
    auto restored = blocks.unroll(lines.line(line), &breaks);
    if (!restored)
        return false;
    lines.replaceLines(line, 1, *restored, breaks);
    return true;
}

} // namespace vt
