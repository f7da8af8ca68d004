/*
 * Keeps the message lines in one byte string with a table of start offsets, and serves them to a
 * Qt view as rows. A line ends where the next one starts, so no separators are stored.
 */
#include "toolchain/QtMessageList.h"

#include "platform/qt/QtText.h"

namespace vt {

// A valid parent is itself a row, and rows of a flat list have no children.
int MessageLines::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant MessageLines::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count())
        return {};
    return toQ(line(index.row()));
}

std::string MessageLines::line(int row) const
{
    if (row < 0 || row >= count())
        return {};
    // After "ab" and "cde" the starts are 0 and 2, so row 1 is bytes 2 to 5.
    const std::size_t start = starts_[std::size_t(row)];
    const std::size_t end = std::size_t(row) + 1 < starts_.size() ? starts_[std::size_t(row) + 1] : bytes_.size();
    return bytes_.substr(start, end - start);
}

void MessageLines::clear()
{
    beginResetModel();
    bytes_.clear();
    // clear alone may keep the capacity of a large log.
    bytes_.shrink_to_fit();
    starts_.clear();
    starts_.shrink_to_fit();
    endResetModel();
}

void MessageLines::append(const std::vector<std::string>& lines)
{
    // With no lines the range below would end before it begins, which beginInsertRows does not
    // allow.
    if (lines.empty())
        return;
    std::size_t added = 0;
    for (const std::string& l : lines)
        added += l.size();
    bytes_.reserve(bytes_.size() + added);
    starts_.reserve(starts_.size() + lines.size());
    // Announced before the data changes: 2 lines added to 3 become rows 3 to 4.
    beginInsertRows({}, count(), count() + int(lines.size()) - 1);
    for (const std::string& l : lines) {
        starts_.push_back(bytes_.size());
        bytes_ += l;
    }
    endInsertRows();
}

void MessageLines::appendToLast(const std::string& text)
{
    if (starts_.empty())
        return;
    // The last line ends the block, so its text simply grows.
    bytes_ += text;
    const QModelIndex last = index(count() - 1);
    emit dataChanged(last, last, {Qt::DisplayRole});
}

} // namespace vt
