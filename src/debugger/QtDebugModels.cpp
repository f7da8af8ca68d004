#include "debugger/QtDebugModels.h"

#include "debugger/DebugSession.h"
#include "localisation/MessageTexts.h"
#include "platform/qt/QtPlainText.h"

#include <QBrush>
#include <QColor>
#include <QFontDatabase>

namespace vt {

namespace {

const QColor kChangedBackground(255, 225, 150);

} // namespace

int QtRegistersModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int QtRegistersModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant QtRegistersModel::data(const QModelIndex& index, int role) const
{
    const auto& registers = session_.registers();
    if (!index.isValid() || index.row() >= int(registers.size()))
        return {};
    const DebugRegister& r = registers[std::size_t(index.row())];
    if (role == Qt::BackgroundRole)
        return r.changed ? QVariant(QBrush(kChangedBackground)) : QVariant();
    if (role == Qt::FontRole && index.column() != Name)
        return QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (role == Qt::TextAlignmentRole && index.column() != Name)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // The tooltip shows the cell whole (a narrow column cuts it), as gdb wrote it.
    if (role == Qt::ToolTipRole) {
        const QString text = data(index, Qt::DisplayRole).toString();
        return text.isEmpty() ? QVariant() : QVariant(PlainToolTip(text));
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Name:
        return QString::fromStdString(r.name);
    case Hex:
        return QString::fromStdString(r.value);
    case Decimal:
        if (!r.number)
            return {};
        // The flags register by its set flags, the others as unsigned and, when the top bit of
        // their width is set, as signed too.
        if (r.name == "eflags")
            return QString::fromStdString(DecodeFlags(*r.number));
        {
            const bool wide = r.name[0] == 'r';
            const std::uint64_t value = *r.number;
            const bool negative = wide ? (value >> 63) != 0 : (value >> 31 & 1) != 0 && value <= 0xFFFFFFFFu;
            QString text = QString::number(value);
            if (negative)
                text += QStringLiteral(" (%1)").arg(wide ? qint64(value) : qint64(qint32(quint32(value))));
            return text;
        }
    }
    return {};
}

QVariant QtRegistersModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Name: return QString::fromStdString(texts_.debugRegister);
    case Hex: return QString::fromStdString(texts_.debugHex);
    case Decimal: return QString::fromStdString(texts_.debugDecimal);
    }
    return {};
}

void QtRegistersModel::refresh()
{
    const int rows = int(session_.registers().size());
    if (rows != rows_) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    } else if (rows > 0) {
        emit dataChanged(index(0, 0), index(rows - 1, ColumnCount - 1));
    }
}

int QtMemoryModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return int((session_.memory().size() + BytesPerRow - 1) / BytesPerRow);
}

int QtMemoryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant QtMemoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::FontRole)
        return QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (role != Qt::DisplayRole)
        return {};
    const auto& bytes = session_.memory();
    const std::size_t first = std::size_t(index.row()) * BytesPerRow;
    const std::size_t last = std::min(bytes.size(), first + BytesPerRow);
    switch (index.column()) {
    case Address:
        return QStringLiteral("%1").arg(session_.memoryAddress() + first, 16, 16, QLatin1Char('0'));
    case Bytes: {
        QString text;
        for (std::size_t i = first; i < last; ++i) {
            if (i > first)
                text += i - first == 8 ? QStringLiteral("  ") : QStringLiteral(" ");
            text += QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0'));
        }
        return text;
    }
    case Characters: {
        QString text;
        for (std::size_t i = first; i < last; ++i)
            text += bytes[i] >= 0x20 && bytes[i] < 0x7F ? QChar(bytes[i]) : QChar('.');
        return text;
    }
    }
    return {};
}

QVariant QtMemoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Address: return QString::fromStdString(texts_.debugAddress);
    case Bytes: return QString::fromStdString(texts_.debugBytes);
    case Characters: return QString::fromStdString(texts_.debugCharacters);
    }
    return {};
}

void QtMemoryModel::refresh()
{
    beginResetModel();
    endResetModel();
}

} // namespace vt
