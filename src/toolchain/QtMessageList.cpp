/*
 * Keeps the tools' messages as a flat list model built for very many rows. The texts of all rows
 * lie end to end in bytes_, and a row stores only where its own begins; it ends where the next one
 * begins. File names are kept once in files_ and rows hold their index. append() packs messages
 * into this form, message() unpacks one row again, and shownRows() joins chosen rows into one
 * text.
 */
#include "toolchain/QtMessageList.h"

#include "platform/qt/QtText.h"

#include <algorithm>

namespace vt {

// A valid parent is a row, and rows have no children.
int MessageLines::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant MessageLines::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count())
        return {};
    return toQ(line(index.row()));
}

ToolMessage MessageLines::message(int row) const
{
    ToolMessage m;
    if (row < 0 || row >= count())
        return m;
    const Row& r = rows_[std::size_t(row)];
    // With rows starting at 0 and 5 in 12 bytes, row 0 is bytes 0 to 4 and row 1, the last, runs
    // from 5 to the end.
    const std::size_t end = std::size_t(row) + 1 < rows_.size() ? rows_[std::size_t(row) + 1].start : bytes_.size();
    m.tool = r.tool;
    m.text = bytes_.substr(r.start, end - r.start);
    m.namesPlace = r.flags & kNamesPlace;
    m.file = files_[r.file];
    // The flag keeps "no line" apart from a stored 0.
    if (r.flags & kHasLine)
        m.line = r.line;
    m.column = r.column;
    m.ofDocument = r.flags & kOfDocument;
    m.severity = r.severity;
    m.message = r.message;
    if (row == elapsedRow_)
        m.elapsedMs = elapsedMs_;
    return m;
}

std::string MessageLines::shownRows(std::vector<std::pair<int, int>> spans) const
{
    // Clipped to the rows, in order, and overlapping or touching spans made one.
    std::vector<std::pair<int, int>> merged;
    // With 10 rows, (5,3), (0,1) and (2,2) are turned round, sorted and merged into the one span
    // (0,5).
    for (auto& [first, last] : spans) {
        if (first > last)
            std::swap(first, last);
        first = std::max(first, 0);
        last = std::min(last, count() - 1);
    }
    std::sort(spans.begin(), spans.end());
    for (const auto& [first, last] : spans) {
        // A span wholly outside the rows is left inverted by the clipping: (12,15) becomes (12,9)
        // with 10 rows.
        if (first > last)
            continue;
        if (!merged.empty() && first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, last);
        else
            merged.emplace_back(first, last);
    }
    if (merged.empty())
        return {};
    // Sized once: a copy of 100,000 rows is one pass over their bytes.
    std::size_t size = 0;
    int rows = 0;
    for (const auto& [first, last] : merged) {
        // For the last row this asks startOf() for the row after it, which has to be the end of
        // the bytes.
        size += startOf(last + 1) - startOf(first);
        rows += last - first + 1;
    }
    const std::string suffix = elapsedRow_ >= 0 ? ElapsedSuffix(elapsedMs_) : std::string();
    std::string text;
    text.reserve(size + std::size_t(rows - 1) + suffix.size());
    for (const auto& [first, last] : merged)
        for (int row = first; row <= last; ++row) {
            // The merged spans are in order, so only the very first row copied goes without a line
            // break before it.
            if (row != merged.front().first)
                text += '\n';
            text.append(bytes_, startOf(row), startOf(row + 1) - startOf(row));
            if (row == elapsedRow_)
                text += suffix;
        }
    return text;
}

void MessageLines::clear()
{
    beginResetModel();
    bytes_.clear();
    bytes_.shrink_to_fit();
    rows_.clear();
    rows_.shrink_to_fit();
    // Index 0 stays the empty name: lastFile_ starts at 0, and append() reads files_[lastFile_]
    // before any file is known.
    files_.assign(1, std::string());
    fileNumbers_.clear();
    lastFile_ = 0;
    lastMessage_ = 0;
    elapsedRow_ = -1;
    endResetModel();
}

void MessageLines::append(std::vector<ToolMessage> messages)
{
    // beginInsertRows() needs a last row not before the first, which an empty batch could not
    // give.
    if (messages.empty())
        return;
    RenumberMessages(messages, lastMessage_);
    std::size_t added = 0;
    for (const ToolMessage& m : messages)
        added += m.text.size();
    bytes_.reserve(bytes_.size() + added);
    rows_.reserve(rows_.size() + messages.size());
    // Three messages after 10 rows are announced as rows 10 to 12, before rows_ grows.
    beginInsertRows({}, count(), count() + int(messages.size()) - 1);
    for (const ToolMessage& m : messages) {
        Row r;
        // Must be taken before the text is appended below.
        r.start = bytes_.size();
        r.line = m.line.value_or(0);
        r.column = m.column;
        r.message = m.message;
        // Most rows name the file of the row before them.
        if (!m.file.empty() && m.file == files_[lastFile_]) {
            r.file = lastFile_;
        } else if (!m.file.empty()) {
            // The number offered is the index the name gets if it is pushed next; a known name
            // keeps its old one. With two names stored, a new one becomes 2.
            const auto [it, added] = fileNumbers_.try_emplace(m.file, std::uint32_t(files_.size()));
            if (added)
                files_.push_back(m.file);
            r.file = lastFile_ = it->second;
        }
        r.tool = m.tool;
        r.severity = m.severity;
        r.flags = std::uint8_t((m.namesPlace ? kNamesPlace : 0) | (m.line ? kHasLine : 0)
                               | (m.ofDocument ? kOfDocument : 0));
        rows_.push_back(r);
        bytes_ += m.text;
    }
    endInsertRows();
}

void MessageLines::setElapsed(long long ms)
{
    if (rows_.empty())
        return;
    // The time stays with this row when more are appended later. It is no part of bytes_, so the
    // view has to be told that the shown text changed.
    elapsedRow_ = count() - 1;
    elapsedMs_ = ms;
    const QModelIndex last = index(elapsedRow_);
    emit dataChanged(last, last, {Qt::DisplayRole});
}

} // namespace vt
