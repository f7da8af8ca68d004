#include "document/RolledBlocks.h"

#include <algorithm>
#include <stdexcept>

namespace vt {

namespace {

// At most this many characters stand between the two carets of a marker.
constexpr std::size_t kMarkerReach = RolledBlocks::kMaxName + 1;

std::string blockText(const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    for (const auto& l : lines)
        size += l.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& l : lines) {
        text += l;
        text += "\r\n";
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

std::optional<std::size_t> RolledBlocks::slotOf(std::string_view name) const
{
    if (name.empty() || name.size() > kMaxName || !nameLengths_[name.size()])
        return std::nullopt;
    const auto it = slots_.find(std::string(name));
    if (it == slots_.end())
        return std::nullopt;
    return it->second;
}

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
    if (text.find(marker(name)) != std::string::npos)
        return Refusal::OwnMarker;
    for (std::size_t open = text.find('^'); open != std::string::npos; open = text.find('^', open + 1)) {
        if (markerAt(text, open))
            return Refusal::MarkerInLines;
    }
    return std::nullopt;
}

std::string RolledBlocks::roll(std::string_view name, const std::vector<std::string>& lines)
{
    blocks_.push_back({std::string(name), blockText(lines)});
    slots_.emplace(blocks_.back().name, blocks_.size() - 1);
    nameLengths_[name.size()] = 1;
    return marker(name);
}

std::optional<std::vector<std::string>> RolledBlocks::unroll(std::string_view line)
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
    content += line.substr(close + 1);
    blocks_.erase(blocks_.begin() + std::ptrdiff_t(*slot));
    reindex();

    // Each CR ends a line and takes the character after it (the LF) along.
    std::vector<std::string> result;
    std::size_t from = 0;
    for (std::size_t cr = content.find('\r'); cr != std::string::npos; cr = content.find('\r', from)) {
        result.push_back(content.substr(from, cr - from));
        from = std::min(cr + 2, content.size());
    }
    if (from < content.size())
        result.push_back(content.substr(from));
    return result;
}

void RolledBlocks::expandInto(std::string& out, std::string_view text, std::vector<char>& active,
                              std::size_t limit, std::size_t& markers) const
{
    const auto tooLong = [&] {
        return std::length_error("The rolled blocks expand to more than " + std::to_string(limit >> 20)
                                 + " MB. Nothing was written.");
    };
    // Every piece is measured as it is appended: the text around a marker counts as much as
    // the block that replaces it.
    const auto append = [&](std::string_view piece) {
        if (out.size() + piece.size() > limit)
            throw tooLong();
        out.append(piece);
    };
    std::size_t copied = 0;
    for (std::size_t open = text.find('^'); open != std::string_view::npos;) {
        const auto found = markerAt(text, open);
        if (!found || active[found->first]) {
            open = text.find('^', open + 1);
            continue;
        }
        const auto [slot, close] = *found;
        append(text.substr(copied, open - copied));
        if (++markers > kMaxMarkers)
            throw tooLong();
        std::string_view body = blocks_[slot].text;
        body.remove_suffix(std::min<std::size_t>(2, body.size()));
        active[slot] = 1;
        expandInto(out, body, active, limit, markers);
        active[slot] = 0;
        copied = close + 1;
        open = text.find('^', copied);
    }
    append(text.substr(copied));
}

std::string RolledBlocks::expand(std::string_view text, std::size_t limit) const
{
    if (blocks_.empty() || text.find('^') == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::vector<char> active(blocks_.size(), 0);
    std::size_t markers = 0;
    expandInto(out, text, active, limit, markers);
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
    for (int i = first; i <= last; ++i)
        rolled.push_back(lines.line(i));
    for (;;) {
        const auto name = questions.askBlockName();
        if (!name || name->empty())
            return false;
        const auto refusal = blocks.check(*name, rolled);
        if (!refusal) {
            lines.replaceLines(first, last - first + 1, {blocks.roll(*name, rolled)});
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
    auto restored = blocks.unroll(lines.line(line));
    if (!restored)
        return false;
    lines.replaceLines(line, 1, *restored);
    return true;
}

} // namespace vt
