/*
 * Presents the state of a debugging session as Qt table models: registers, memory, stack slots,
 * call frames, watches and disassembly. The models copy no values; data() reads session_ whenever
 * a view asks, and refresh() tells the views that the session has changed. The session's lists may
 * have changed since the last refresh, so data() checks a row against them as they are now.
 * rowsNow() chooses between a reset and a repaint for the models with a stored count, while memory
 * and disassembly are reset each time.
 */
#include "debugger/QtDebugModels.h"

#include "localisation/MessageTexts.h"
#include "platform/qt/QtPlainText.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontDatabase>

namespace vt {

namespace {

// Also marks the memory byte whose first digit has been typed but not its second.
const QColor kChangedBackground(255, 225, 150);
// The stop line's colour in the editor, for the instruction at the program counter.
const QColor kCurrentBackground(255, 255, 150);
const QColor kFailedForeground(176, 0, 0);
const QColor kSourceForeground(90, 90, 90);

QString q(const std::string& s) { return QString::fromStdString(s); }

QString hex(std::uint64_t value, int digits) { return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')); }

QVariant fixedFont() { return QFontDatabase::systemFont(QFontDatabase::FixedFont); }

} // namespace

QVariant QtDebugTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    const QString text = header(section);
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant QtDebugTableModel::toolTip(const QModelIndex& index) const
{
    const QString text = data(index, Qt::DisplayRole).toString();
    return text.isEmpty() ? QVariant() : QVariant(PlainToolTip(text));
}

void QtDebugTableModel::rowsNow(int& rows, int now)
{
    // rows is the count the caller's rowCount() returns, so it may change only between the two
    // reset calls. A reset makes views drop their selection; with an equal count dataChanged keeps
    // it. An empty table that stays empty has nothing to announce.
    if (now != rows) {
        beginResetModel();
        rows = now;
        endResetModel();
    } else if (rows > 0) {
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
    }
}

// The count from the last refresh and not the session's own, so a view sees no rows appear without
// a signal. A valid parent is a cell, and a table's cells have no children.
int QtDebugListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int QtDebugListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }
void QtDebugListModel::refresh() { rowsNow(rows_, entries()); }

// ---- Registers -----------------------------------------------------------------------

bool QtRegistersModel::vectorPage() const
{
    // These pages have one value column, shown in format_; columnCount() then gives 2, which
    // leaves Decimal out.
    return group_ == RegisterGroup::Sse || group_ == RegisterGroup::Avx || group_ == RegisterGroup::Avx512;
}

int QtRegistersModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rowCount_; }
int QtRegistersModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : vectorPage() ? 2 : ColumnCount;
}

const DebugRegister* QtRegistersModel::registerAt(int row) const
{
    // Two steps: the row gives an index in rows_, and that one an index into the session's
    // registers, which may have become fewer since refresh(). The pointer is into the session's
    // own list, so use it at once and do not keep it.
    if (row < 0 || std::size_t(row) >= rows_.size() || rows_[std::size_t(row)] >= session_.registers().size())
        return nullptr;
    return &session_.registers()[rows_[std::size_t(row)]];
}

QVariant QtRegistersModel::data(const QModelIndex& index, int role) const
{
    const DebugRegister* r = index.isValid() ? registerAt(index.row()) : nullptr;
    if (!r)
        return {};
    if (role == Qt::BackgroundRole)
        return r->changed ? QVariant(QBrush(kChangedBackground)) : QVariant();
    if (role == Qt::FontRole && index.column() != Name)
        return fixedFont();
    if (role == Qt::TextAlignmentRole && index.column() != Name && !vectorPage())
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // The tooltip shows the cell whole (a narrow column cuts it), as gdb wrote it.
    if (role == Qt::ToolTipRole)
        return toolTip(index);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Name:
        return q(r->name);
    case Hex:
        // A vector register in the lanes picked; one gdb gave in no known shape as it stands.
        if (!r->vector.empty())
            return q(FormatVector(r->vector, format_));
        return q(r->value);
    case Decimal:
        if (r->group == RegisterGroup::X87 && !r->natural.empty())
            return q(r->natural);
        if (!r->number || r->gdbNumber < 0)
            return {};
        // The flags register by its set flags, the others as unsigned and, when the top bit of
        // their width is set, as signed too.
        if (r->name == "eflags")
            return q(DecodeFlags(*r->number));
        {
            // The width is taken from the name: a first letter r means 64 bits, anything else 32.
            const bool wide = r->name[0] == 'r';
            const std::uint64_t value = *r->number;
            // The upper limit keeps a value that needs more than 32 bits from being shown as a
            // signed 32-bit one. For eax, 0xFFFFFFFE gives 4294967294 (-2); for rax, all 64 bits
            // set give 18446744073709551615 (-1). Only the General group gets the signed form.
            const bool negative = r->group == RegisterGroup::General &&
                                  (wide ? (value >> 63) != 0 : (value >> 31 & 1) != 0 && value <= 0xFFFFFFFFu);
            QString text = QString::number(value);
            if (negative)
                text += QStringLiteral(" (%1)").arg(wide ? qint64(value) : qint64(qint32(quint32(value))));
            return text;
        }
    }
    return {};
}

QString QtRegistersModel::header(int column) const
{
    switch (column) {
    case Name: return q(texts_.debugRegister);
    case Hex: return q(vectorPage() ? texts_.debugValue : texts_.debugHex);
    case Decimal: return vectorPage() ? QString() : q(texts_.debugDecimal);
    }
    return {};
}

void QtRegistersModel::setVectorFormat(VectorFormat format)
{
    if (format == format_)
        return;
    format_ = format;
    // Only the text of the Hex column depends on the format, so its cells are repainted and the
    // rows stay. The guard avoids an index for row -1 on an empty page.
    if (rowCount_ > 0)
        emit dataChanged(index(0, Hex), index(rowCount_ - 1, Hex));
}

void QtRegistersModel::refresh()
{
    // rows_ lists the positions of this group's registers: where the session holds General, Sse,
    // General, a General page gets 0 and 2. rowCount_ still has the old count here, which
    // rowsNow() needs to see whether it changed.
    rows_.clear();
    const auto& registers = session_.registers();
    for (std::size_t i = 0; i < registers.size(); ++i)
        if (registers[i].group == group_)
            rows_.push_back(i);
    rowsNow(rowCount_, int(rows_.size()));
}

// ---- Memory --------------------------------------------------------------------------

int QtMemoryModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // Rounds up so that a partly filled last row counts: at 16 bytes a row, 20 bytes give 35 / 16
    // = 2 rows. The count follows the session at once, but views learn of it only through
    // refresh().
    return int((session_.memory().size() + BytesPerRow - 1) / BytesPerRow);
}

int QtMemoryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

std::optional<std::uint64_t> QtMemoryModel::addressOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.column() < FirstByte || index.column() >= Characters)
        return std::nullopt;
    // At 16 bytes a row, the fourth byte column of row 1 is 1 * 16 + 3 = 19 bytes past
    // memoryAddress(). Cells past the end of a short last row have no address, which also makes
    // them read-only.
    const std::size_t at = std::size_t(index.row()) * BytesPerRow + std::size_t(index.column() - FirstByte);
    if (at >= session_.memory().size())
        return std::nullopt;
    return session_.memoryAddress() + at;
}

QVariant QtMemoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::FontRole)
        return fixedFont();
    if (role == Qt::TextAlignmentRole && index.column() >= FirstByte && index.column() < Characters)
        return QVariant(Qt::AlignCenter);
    const auto& bytes = session_.memory();
    const std::size_t first = std::size_t(index.row()) * BytesPerRow;
    const std::size_t last = std::min(bytes.size(), first + BytesPerRow);
    if (role == Qt::BackgroundRole && index == pending_)
        return QBrush(kChangedBackground);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (index.column() == Address)
        return hex(session_.memoryAddress() + first, 16);
    if (index.column() == Characters) {
        QString text;
        // One character for each byte, so positions in the text match the byte columns; anything
        // outside printable ASCII becomes a dot.
        for (std::size_t i = first; i < last; ++i)
            text += bytes[i] >= 0x20 && bytes[i] < 0x7F ? QChar(bytes[i]) : QChar('.');
        return text;
    }
    const std::size_t at = first + std::size_t(index.column() - FirstByte);
    if (at >= last)
        return {};
    // A half-typed byte: digit 10 shows as a_ until setPendingDigit() or refresh() clears it.
    if (index == pending_ && pendingDigit_ >= 0)
        return QStringLiteral("%1_").arg(pendingDigit_, 1, 16);
    return hex(bytes[at], 2);
}

Qt::ItemFlags QtMemoryModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Bytes can be edited only while the program is stopped. setData() asks again, since the state
    // can change while a cell editor is open.
    if (addressOf(index) && session_.state() == DebugState::Stopped)
        f |= Qt::ItemIsEditable;
    return f;
}

bool QtMemoryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const std::optional<std::uint64_t> address = addressOf(index);
    if (role != Qt::EditRole || !address || session_.state() != DebugState::Stopped || !writeByte)
        return false;
    bool ok = false;
    const QString text = value.toString().trimmed();
    const uint byte = text.toUInt(&ok, 16);
    // One or two hexadecimal digits: f is 0x0f, while 1ff and an empty text are refused and
    // nothing is written.
    if (!ok || text.isEmpty() || text.size() > 2 || byte > 0xFF)
        return false;
    // The half-typed digit goes first, or the cell would keep showing it over the byte. The model
    // stores nothing itself: writeByte gets the byte, and the cell shows it once session_.memory()
    // has it.
    setPendingDigit({}, -1);
    writeByte(*address, static_cast<unsigned char>(byte));
    return true;
}

void QtMemoryModel::setPendingDigit(const QModelIndex& index, int digit)
{
    // Copied before pending_ is overwritten, because both cells need a repaint: the old one loses
    // its digit and colour, the new one gains them. A negative digit clears, whatever the index.
    const QPersistentModelIndex before = pending_;
    pending_ = digit >= 0 ? QPersistentModelIndex(index) : QPersistentModelIndex();
    pendingDigit_ = digit;
    if (before.isValid())
        emit dataChanged(before, before);
    if (pending_.isValid())
        emit dataChanged(pending_, pending_);
}

QString QtMemoryModel::header(int column) const
{
    if (column == Address)
        return q(texts_.debugAddress);
    if (column == Characters)
        return q(texts_.debugCharacters);
    return QString::number(column - FirstByte, 16);
}

void QtMemoryModel::refresh()
{
    // The half-typed digit belongs to the old contents. Its cell needs no dataChanged, as the
    // reset redraws the whole table.
    pending_ = QPersistentModelIndex();
    pendingDigit_ = -1;
    beginResetModel();
    endResetModel();
}

// ---- Stack ---------------------------------------------------------------------------

int QtStackModel::framePointerRow() const
{
    const std::optional<std::uint64_t> fp = session_.framePointer();
    const auto& stack = session_.stack();
    // Looks for a slot whose address equals the frame pointer exactly; -1 when there is no frame
    // pointer or no slot starts there.
    if (fp)
        for (std::size_t i = 0; i < stack.size(); ++i)
            if (stack[i].address == *fp)
                return int(i);
    return -1;
}

QVariant QtStackModel::data(const QModelIndex& index, int role) const
{
    const auto& stack = session_.stack();
    // Checked against both counts: the session's list may be shorter than at the last refresh, and
    // rows_ is what the views were told.
    if (!index.isValid() || index.row() >= int(stack.size()) || index.row() >= rows_)
        return {};
    const StackSlot& s = stack[std::size_t(index.row())];
    if (role == Qt::BackgroundRole)
        return s.changed ? QVariant(QBrush(kChangedBackground)) : QVariant();
    // Looked for only by the roles that show it: the view asks data() for every role of every
    // cell at each repaint.
    const auto frame = [&] { return index.row() == framePointerRow(); };
    if (role == Qt::FontRole) {
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setBold(frame());
        return font;
    }
    if (role == Qt::ToolTipRole)
        return toolTip(index);
    if (role != Qt::DisplayRole)
        return {};
    // Two digits a byte, so a pointer size of 8 gives 16 digits and 4 gives 8.
    const int digits = session_.pointerSize() * 2;
    const bool wide = session_.pointerSize() == 8;
    switch (index.column()) {
    case Mark: {
        const bool atFrame = frame();
        // Row 0 is where the stack pointer points. When the frame pointer is there too, one cell
        // names both.
        if (atFrame && index.row() == 0)
            return wide ? QStringLiteral("rsp rbp") : QStringLiteral("esp ebp");
        if (atFrame)
            return wide ? QStringLiteral("rbp") : QStringLiteral("ebp");
        if (index.row() == 0)
            return wide ? QStringLiteral("rsp") : QStringLiteral("esp");
        return {};
    }
    case Address: return hex(s.address, digits);
    case Value: return hex(s.value, digits);
    case PointsTo: return q(s.symbol);
    }
    return {};
}

QString QtStackModel::header(int column) const
{
    switch (column) {
    case Address: return q(texts_.debugAddress);
    case Value: return q(texts_.debugValue);
    case PointsTo: return q(texts_.debugPointsTo);
    }
    return {};
}

int QtStackModel::entries() const { return int(session_.stack().size()); }

// ---- Call stack ----------------------------------------------------------------------

QVariant QtFramesModel::data(const QModelIndex& index, int role) const
{
    const auto& frames = session_.frames();
    if (!index.isValid() || index.row() >= int(frames.size()) || index.row() >= rows_)
        return {};
    const StackFrame& f = frames[std::size_t(index.row())];
    if (role == Qt::ToolTipRole)
        return toolTip(index);
    if (role == Qt::FontRole && index.column() == Address)
        return fixedFont();
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Level: return QStringLiteral("#%1").arg(f.level);
    case Function: return q(f.function);
    // A line of 0 or less leaves the cell empty instead of showing a number that is no line.
    case Line: return f.line > 0 ? QVariant(f.line) : QVariant();
    case Address: return hex(f.address, session_.pointerSize() * 2);
    }
    return {};
}

QString QtFramesModel::header(int column) const
{
    switch (column) {
    case Level: return q(texts_.debugFrame);
    case Function: return q(texts_.debugFunction);
    case Line: return q(texts_.debugLine);
    case Address: return q(texts_.debugAddress);
    }
    return {};
}

int QtFramesModel::entries() const { return int(session_.frames().size()); }

// ---- Watches -------------------------------------------------------------------------

QVariant QtWatchesModel::data(const QModelIndex& index, int role) const
{
    const auto& watches = session_.watches();
    if (!index.isValid() || index.row() >= int(watches.size()) || index.row() >= rows_)
        return {};
    const DebugWatch& w = watches[std::size_t(index.row())];
    if (role == Qt::BackgroundRole)
        return w.changed ? QVariant(QBrush(kChangedBackground)) : QVariant();
    if (role == Qt::ForegroundRole && w.failed && index.column() == Value)
        return QBrush(kFailedForeground);
    if (role == Qt::FontRole && index.column() != Expression)
        return fixedFont();
    if (role == Qt::ToolTipRole)
        return toolTip(index);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Expression: return q(w.expression);
    case Value: {
        // One line: the rest in the tooltip.
        QString value = q(w.value);
        value.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return value;
    }
    case Address: return w.address ? QVariant(hex(*w.address, session_.pointerSize() * 2)) : QVariant();
    }
    return {};
}

QString QtWatchesModel::header(int column) const
{
    switch (column) {
    case Expression: return q(texts_.debugExpression);
    case Value: return q(texts_.debugValue);
    case Address: return q(texts_.debugAddress);
    }
    return {};
}

int QtWatchesModel::entries() const { return int(session_.watches().size()); }

// ---- Disassembly ---------------------------------------------------------------------

int QtDisassemblyModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }
int QtDisassemblyModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

bool QtDisassemblyModel::isSourceRow(int row) const
{
    return row >= 0 && std::size_t(row) < rows_.size() && rows_[std::size_t(row)].instruction < 0;
}

QVariant QtDisassemblyModel::data(const QModelIndex& index, int role) const
{
    const auto& instructions = session_.disassembly();
    if (!index.isValid() || std::size_t(index.row()) >= rows_.size())
        return {};
    const Row& row = rows_[std::size_t(index.row())];
    // Indexes kept since refresh() may point past a list that has become shorter. Source rows hold
    // -1 and pass on to the branch below.
    if (row.instruction >= int(instructions.size()))
        return {};
    if (role == Qt::ToolTipRole)
        return toolTip(index);
    if (row.instruction < 0) {
        if (role == Qt::ForegroundRole)
            return QBrush(kSourceForeground);
        if (role == Qt::FontRole)
            return fixedFont();
        if (role != Qt::DisplayRole)
            return {};
        if (index.column() != Address)
            return {};
        // sourceLine may be unset; the row then shows the line number alone. The line end is cut,
        // since a row is one line.
        QString text = sourceLine ? sourceLine(row.line) : QString();
        while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        // The source text is put in last, so a %1 or %2 within it is not taken for a place to
        // fill.
        return QStringLiteral("%1  %2").arg(row.line).arg(text);
    }
    // Qualified, because within the class Instruction is the column.
    const vt::Instruction& i = instructions[std::size_t(row.instruction)];
    const bool current = index.row() == current_;
    if (role == Qt::BackgroundRole)
        return current ? QVariant(QBrush(kCurrentBackground)) : QVariant();
    if (role == Qt::FontRole) {
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setBold(current);
        return font;
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Address: {
        QString text = hex(i.address, session_.pointerSize() * 2);
        if (!i.function.empty())
            text += QStringLiteral(" <%1+%2>").arg(q(i.function)).arg(i.offset);
        return text;
    }
    case Bytes: return q(i.bytes);
    case Instruction: return q(i.text);
    }
    return {};
}

QString QtDisassemblyModel::header(int column) const
{
    switch (column) {
    case Address: return q(texts_.debugAddress);
    case Bytes: return q(texts_.debugBytes);
    case Instruction: return q(texts_.debugInstruction);
    }
    return {};
}

void QtDisassemblyModel::refresh()
{
    beginResetModel();
    rows_.clear();
    current_ = -1;
    const auto& instructions = session_.disassembly();
    int line = 0;
    for (std::size_t i = 0; i < instructions.size(); ++i) {
        // A source line before the first instruction of its own.
        if (instructions[i].line > 0 && instructions[i].line != line)
            rows_.push_back({-1, instructions[i].line});
        line = instructions[i].line;
        // Taken before the push, so it is the row the instruction is about to get, after any
        // source row: in the example above, instruction 3 is at row 5. It stays -1 when no
        // instruction is the current one.
        if (int(i) == session_.currentInstruction())
            current_ = int(rows_.size());
        rows_.push_back({int(i), line});
    }
    endResetModel();
}

} // namespace vt
