#pragma once
// The messages of the messages list lbLog as the build fills it. A log brings up to 100,000
// lines: the model keeps their texts as one block of UTF-8 bytes, each row's fields in a small
// fixed record and the files they name once each, and the view asks only for the rows it
// paints.

#include "toolchain/MessagesLog.h"

#include <QAbstractListModel>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vt {

class MessageLines : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int count() const { return int(rows_.size()); }
    // The row as shown (with the build's time on the last row of a build); empty beyond the rows.
    std::string line(int row) const { return message(row).shown(); }
    ToolMessage message(int row) const;
    // The rows of the spans (the first and the last row of each, in any order; overlaps count
    // once) as shown, in the list's order, with a line feed between two rows: what Copy gives.
    // Rows beyond the list are left out.
    std::string shownRows(std::vector<std::pair<int, int>> spans) const;
    void clear();
    // See MessageList::append.
    void append(std::vector<ToolMessage> messages);
    void setElapsed(long long ms);

private:
    struct Row {
        std::size_t start = 0;  // of the text in bytes_
        std::int32_t line = 0;
        std::int32_t column = 0;
        std::uint32_t message = 0;
        std::uint32_t file = 0;  // in files_
        MessageTool tool = MessageTool::Program;
        Severity severity = Severity::None;
        std::uint8_t flags = 0;
    };
    enum : std::uint8_t { kNamesPlace = 1, kHasLine = 2, kOfDocument = 4 };
    std::size_t startOf(int row) const { return std::size_t(row) < rows_.size() ? rows_[std::size_t(row)].start : bytes_.size(); }
    std::string bytes_;
    std::vector<Row> rows_;
    std::vector<std::string> files_{std::string()};
    std::map<std::string, std::uint32_t, std::less<>> fileNumbers_;
    std::uint32_t lastFile_ = 0;
    std::uint32_t lastMessage_ = 0;
    int elapsedRow_ = -1;
    long long elapsedMs_ = 0;
};

class QtMessageList : public MessageList {
public:
    explicit QtMessageList(MessageLines& lines) : lines_(lines) {}
    void clear() override { lines_.clear(); }
    void append(std::vector<ToolMessage> messages) override { lines_.append(std::move(messages)); }
    void setElapsed(long long ms) override { lines_.setElapsed(ms); }
    int count() const override { return lines_.count(); }
    ToolMessage at(int row) const override { return lines_.message(row); }

private:
    MessageLines& lines_;
};

} // namespace vt
