#pragma once
// The debugging panels' models over the session: the registers (name, hexadecimal, decimal;
// the flags register decoded; values changed at the last stop highlighted) and a block of
// memory (address, 16 bytes in hexadecimal, the same bytes as characters).

#include <QAbstractTableModel>

namespace vt {

class DebugSession;
struct MessageTexts;

class QtRegistersModel : public QAbstractTableModel {
public:
    enum Column { Name, Hex, Decimal, ColumnCount };
    QtRegistersModel(const DebugSession& session, const MessageTexts& texts, QObject* parent = nullptr)
        : QAbstractTableModel(parent), session_(session), texts_(texts) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The session's registers were read again.
    void refresh();

private:
    const DebugSession& session_;
    const MessageTexts& texts_;
    int rows_ = 0;
};

class QtMemoryModel : public QAbstractTableModel {
public:
    enum Column { Address, Bytes, Characters, ColumnCount };
    static constexpr int BytesPerRow = 16;
    QtMemoryModel(const DebugSession& session, const MessageTexts& texts, QObject* parent = nullptr)
        : QAbstractTableModel(parent), session_(session), texts_(texts) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void refresh();

private:
    const DebugSession& session_;
    const MessageTexts& texts_;
};

} // namespace vt
