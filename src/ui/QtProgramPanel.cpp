/*
 * Shows a program's output as a list of rows and sends typed lines back to it. appendOutput()
 * hands the bytes to the model, which asks ProgramOutput how it will grow, announces new rows to
 * the view, stores the bytes and then removes the oldest rows beyond the caps. The model reports
 * when the longest row has grown, and only then does the panel lay the list out again.
 */
#include "ui/QtProgramPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace vt {

int ProgramOutputModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : int(output_.rowCount());
}

QVariant ProgramOutputModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || std::size_t(index.row()) >= output_.rowCount())
        return {};
    if (role == Qt::DisplayRole) {
        const std::string_view row = output_.row(std::size_t(index.row()));
        return QString::fromUtf8(row.data(), qsizetype(row.size()));
    }
    // The same size for every row, as the uniform view needs. The width counts bytes, so it is
    // ample for multi-byte characters: 80 bytes at 8 pixels give 80 * 8 + 16 = 656.
    if (role == Qt::SizeHintRole)
        return QSize(widthInCharacters_ * charWidth_ + 2 * charWidth_, rowHeight_);
    return {};
}

bool ProgramOutputModel::append(std::string_view bytes)
{
    // Qt wants new rows announced before the data changes, hence the dry run. The range is
    // inclusive: 3 rows added to 10 are 10 to 12.
    const ProgramOutput::Growth growth = output_.growthBy(bytes);
    const int before = rowCount();
    if (growth.addedRows > 0)
        beginInsertRows({}, before, before + int(growth.addedRows) - 1);
    output_.append(bytes);
    if (growth.addedRows > 0)
        endInsertRows();
    // Announced before trim(), which would shift the index of this row.
    if (growth.lastRowGrows) {
        const QModelIndex last = index(before - 1);
        emit dataChanged(last, last, {Qt::DisplayRole});
    }
    trim();
    // The width only grows until clear(), even when the longest row has been trimmed away.
    if (int(output_.longestRow()) <= widthInCharacters_)
        return false;
    widthInCharacters_ = int(output_.longestRow());
    return true;
}

void ProgramOutputModel::trim()
{
    const std::size_t drop = output_.rowsOverCaps();
    if (drop == 0)
        return;
    beginRemoveRows({}, 0, int(drop) - 1);
    output_.dropFront(drop);
    endRemoveRows();
}

void ProgramOutputModel::clear()
{
    beginResetModel();
    output_.clear();
    widthInCharacters_ = 0;
    endResetModel();
}

void ProgramOutputModel::setCaps(const OutputCaps& caps)
{
    output_.setCaps(caps);
    // Trims at once, where ProgramOutput by itself would keep the surplus rows.
    trim();
}

void ProgramOutputModel::setCharacterSize(int width, int height)
{
    // At least 1, so that a row's size hint keeps a height and its spare width.
    charWidth_ = std::max(width, 1);
    rowHeight_ = std::max(height, 1);
}

QtProgramPanel::QtProgramPanel(QWidget* parent) : QWidget(parent)
{
    model_ = new ProgramOutputModel(this);
    view_ = new QListView;
    view_->setObjectName("edProgramOutput");
    view_->setModel(model_);
    // Every row has the one size the model gives, so the view never measures rows to lay
    // them out, and a row is drawn as it stands (no "..."): the view scrolls sideways.
    view_->setUniformItemSizes(true);
    view_->setTextElideMode(Qt::ElideNone);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Ctrl+C copies the selected rows, as the terminal shows them.
    auto* copy = new QShortcut(QKeySequence::Copy, view_, nullptr, nullptr, Qt::WidgetShortcut);
    // The shortcut works only while the list has the focus, so Ctrl+C in the input line keeps its
    // own meaning.
    connect(copy, &QShortcut::activated, this, [this] { copySelection(); });

    input_ = new QLineEdit;
    input_->setObjectName("edProgramInput");
    auto* label = new QLabel(tr("Input:"));
    label->setObjectName("lblProgramInput");
    label->setBuddy(input_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    auto* inputRow = new QHBoxLayout;
    inputRow->addWidget(label);
    inputRow->addWidget(input_);
    column->addWidget(view_);
    column->addLayout(inputRow);

    connect(input_, &QLineEdit::returnPressed, this, [this] {
        // An empty line is sent too, as a bare line feed.
        emit inputLine(input_->text().toUtf8() + '\n');
        input_->clear();
    });
    // Needs the model and the view's font, so it comes after both are set.
    takeFontMetrics();
}

void QtProgramPanel::appendOutput(std::string_view bytes)
{
    // The view follows the output while it stands at the end; scrolled back, it stays.
    QScrollBar* bar = view_->verticalScrollBar();
    // Read before the append, which can move the maximum. Without anything to scroll both are
    // equal, which counts as the end.
    const bool atEnd = bar->value() == bar->maximum();
    // A longer row makes every row wider: the view measures its uniform rows again.
    if (model_->append(bytes))
        view_->doItemsLayout();
    if (atEnd)
        view_->scrollToBottom();
}

void QtProgramPanel::clear() { model_->clear(); }

void QtProgramPanel::takeFontMetrics()
{
    const QFontMetrics metrics(view_->font());
    // In a fixed-width font the width of "0" stands for the other characters.
    model_->setCharacterSize(metrics.horizontalAdvance(QLatin1Char('0')), metrics.height() + 2);
    // setCharacterSize() sends no signal, so the view is told to lay out again here.
    view_->doItemsLayout();
}

void QtProgramPanel::copySelection()
{
    QModelIndexList rows = view_->selectionModel()->selectedRows();
    // The selection need not come in row order, for instance after Ctrl+clicks from the bottom up.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList lines;
    for (const QModelIndex& r : rows)
        lines << r.data().toString();
    // With nothing selected the clipboard keeps what it had.
    if (!lines.isEmpty())
        QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

} // namespace vt
