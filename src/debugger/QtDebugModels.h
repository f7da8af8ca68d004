#pragma once
// The debugging panels' models over the session: the registers of one page (name,
// hexadecimal, decimal; the flags register decoded; a vector register in the lanes the user
// picks), a block of memory (address, 16 bytes in hexadecimal, the same bytes as characters;
// a byte can be typed over), the stack from the stack pointer up, the call stack, the
// watches and the instructions around the program counter. Values changed at the last stop
// are highlighted; every cell's text shows whole in its tooltip, as plain text.

#include "debugger/DebugSession.h"

#include <QAbstractTableModel>

#include <functional>

namespace vt {

struct MessageTexts;

// What every model here shares: a session, the texts of the headers, the tooltips.
class QtDebugTableModel : public QAbstractTableModel {
public:
    QtDebugTableModel(const DebugSession& session, const MessageTexts& texts, QObject* parent)
        : QAbstractTableModel(parent), session_(session), texts_(texts) {}

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The session's values were read again.
    virtual void refresh() = 0;

protected:
    // The header of a column; empty for none.
    virtual QString header(int column) const = 0;
    // The tooltip of a cell: its text whole, as plain text.
    QVariant toolTip(const QModelIndex& index) const;
    // Rows come or go: a reset; else the cells changed.
    void rowsNow(int& rows, int now);

    const DebugSession& session_;
    const MessageTexts& texts_;
};

// A model with a row for each entry of one of the session's lists (the stack, the call stack,
// the watches), counted again at each refresh.
class QtDebugListModel : public QtDebugTableModel {
public:
    QtDebugListModel(const DebugSession& session, const MessageTexts& texts, int columns, QObject* parent)
        : QtDebugTableModel(session, texts, parent), columns_(columns) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    void refresh() override;

protected:
    // How many entries the list has now.
    virtual int entries() const = 0;

    int rows_ = 0;

private:
    int columns_;
};

class QtRegistersModel : public QtDebugTableModel {
public:
    // Vector pages show Name and Value (the lanes); the others Name, Hex and Decimal.
    enum Column { Name, Hex, Decimal, ColumnCount };
    QtRegistersModel(const DebugSession& session, const MessageTexts& texts,
                     RegisterGroup group = RegisterGroup::General, QObject* parent = nullptr)
        : QtDebugTableModel(session, texts, parent), group_(group) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void refresh() override;

    RegisterGroup group() const { return group_; }
    bool vectorPage() const;
    void setVectorFormat(VectorFormat format);
    VectorFormat vectorFormat() const { return format_; }

protected:
    QString header(int column) const override;

private:
    const DebugRegister* registerAt(int row) const;

    RegisterGroup group_;
    VectorFormat format_ = VectorFormat::Dwords;
    std::vector<std::size_t> rows_;  // indexes into the session's registers
    int rowCount_ = 0;
};

class QtMemoryModel : public QtDebugTableModel {
public:
    static constexpr int BytesPerRow = 16;
    // The address, a column for each byte of a row, the characters.
    enum Column { Address = 0, FirstByte = 1, Characters = FirstByte + BytesPerRow, ColumnCount };
    QtMemoryModel(const DebugSession& session, const MessageTexts& texts, QObject* parent = nullptr)
        : QtDebugTableModel(session, texts, parent) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A byte's two hexadecimal digits: written to the program.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void refresh() override;

    // The address of a byte cell; none for the other cells or past the end.
    std::optional<std::uint64_t> addressOf(const QModelIndex& index) const;
    // The first digit typed over a byte, shown until the second comes; -1 takes it away.
    void setPendingDigit(const QModelIndex& index, int digit);
    // Who writes a byte into the program.
    std::function<void(std::uint64_t address, unsigned char byte)> writeByte;

protected:
    QString header(int column) const override;

private:
    QPersistentModelIndex pending_;
    int pendingDigit_ = -1;
};

class QtStackModel : public QtDebugListModel {
public:
    // The frame pointer's and the stack pointer's marks, the slot's address, its value, the
    // symbol it points into.
    enum Column { Mark, Address, Value, PointsTo, ColumnCount };
    QtStackModel(const DebugSession& session, const MessageTexts& texts, QObject* parent = nullptr)
        : QtDebugListModel(session, texts, ColumnCount, parent) {}

    QVariant data(const QModelIndex& index, int role) const override;
    // The row of the slot the frame pointer points at; -1 when none.
    int framePointerRow() const;

protected:
    QString header(int column) const override;
    int entries() const override;
};

class QtFramesModel : public QtDebugListModel {
public:
    enum Column { Level, Function, Line, Address, ColumnCount };
    QtFramesModel(const DebugSession& session, const MessageTexts& texts, QObject* parent = nullptr)
        : QtDebugListModel(session, texts, ColumnCount, parent) {}

    QVariant data(const QModelIndex& index, int role) const override;

protected:
    QString header(int column) const override;
    int entries() const override;
};

class QtWatchesModel : public QtDebugListModel {
public:
    // The value last: it takes the room that is left.
    enum Column { Expression, Address, Value, ColumnCount };
    QtWatchesModel(const DebugSession& session, const MessageTexts& texts, QObject* parent = nullptr)
        : QtDebugListModel(session, texts, ColumnCount, parent) {}

    QVariant data(const QModelIndex& index, int role) const override;

protected:
    QString header(int column) const override;
    int entries() const override;
};

class QtDisassemblyModel : public QtDebugTableModel {
public:
    // A source line's row holds its number and its text in Address (the view spans the row).
    enum Column { Address, Bytes, Instruction, ColumnCount };
    QtDisassemblyModel(const DebugSession& session, const MessageTexts& texts, QObject* parent = nullptr)
        : QtDebugTableModel(session, texts, parent) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void refresh() override;

    // The text of a source line (from 1) for the rows between the instructions.
    std::function<QString(int line)> sourceLine;
    // The row of the instruction at the program counter; -1 when none.
    int currentRow() const { return current_; }
    bool isSourceRow(int row) const;

protected:
    QString header(int column) const override;

private:
    struct Row {
        int instruction;  // index into the session's instructions; -1 for a source line
        int line;
    };
    std::vector<Row> rows_;
    int current_ = -1;
};

} // namespace vt
