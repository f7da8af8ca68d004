#pragma once
// The lines of the messages list lbLog as the build fills it. A log brings up to 100,000 lines:
// the model keeps them as one block of UTF-8 bytes with the start of each line, and the view
// asks only for the rows it paints.

#include "toolchain/MessagesLog.h"

#include <QAbstractListModel>

#include <cstddef>
#include <string>
#include <vector>

namespace vt {

class MessageLines : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int count() const { return int(starts_.size()); }
    std::string line(int row) const;
    void clear();
    void append(const std::vector<std::string>& lines);
    void appendToLast(const std::string& text);

private:
    std::string bytes_;
    std::vector<std::size_t> starts_;
};

class QtMessageList : public MessageList {
public:
    explicit QtMessageList(MessageLines& lines) : lines_(lines) {}
    void clear() override { lines_.clear(); }
    void append(const std::vector<std::string>& lines) override { lines_.append(lines); }
    void appendToLast(const std::string& text) override { lines_.appendToLast(text); }
    bool empty() const override { return lines_.count() == 0; }

private:
    MessageLines& lines_;
};

} // namespace vt
