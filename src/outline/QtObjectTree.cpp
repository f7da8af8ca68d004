#include "outline/QtObjectTree.h"

#include "platform/qt/QtText.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace vt {

namespace {

// Draws an item's line number, where it has one, at the right edge of its row in the colour
// of placeholder text, and the name in what room is left.
class LineNumberDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariant line = index.data(QtObjectTree::kLineRole);
        if (!line.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QString number = QString::number(line.toInt());
        const int width = option.fontMetrics.horizontalAdvance(number) + gap(option);
        QStyleOptionViewItem name(option);
        name.rect.setRight(std::max(name.rect.left(), name.rect.right() - width));
        QStyledItemDelegate::paint(painter, name, index);
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        // The selection's colour runs on under the number.
        if (selected)
            painter->fillRect(QRect(name.rect.right() + 1, option.rect.top(), option.rect.right() - name.rect.right(),
                                    option.rect.height()),
                              option.palette.brush(QPalette::Highlight));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(0, 0, -gap(option) / 2, 0), Qt::AlignRight | Qt::AlignVCenter, number);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QVariant line = index.data(QtObjectTree::kLineRole);
        if (line.isValid())
            size.rwidth() += option.fontMetrics.horizontalAdvance(QString::number(line.toInt())) + gap(option);
        return size;
    }

private:
    static int gap(const QStyleOptionViewItem& option) { return option.fontMetrics.horizontalAdvance(QLatin1Char(' ')) * 2; }
};

} // namespace

QtObjectTree::QtObjectTree(const MessageTexts& texts, QWidget* parent)
    : QTreeWidget(parent), texts_(texts), folder_(":/icons/folder-closed.png"), item_(":/icons/item.png")
{
    setObjectName("tvConstr");
    setHeaderHidden(true);
    setColumnCount(1);
    setIndentation(19);
    setRootIsDecorated(true);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    setItemDelegate(new LineNumberDelegate(this));
}

std::string QtObjectTree::caption(Category category) const
{
    switch (category) {
    case Category::Variables: return texts_.variables;
    case Category::Labels: return texts_.labels;
    case Category::Procedures: return texts_.procedures;
    case Category::Macroses: return texts_.macros;
    case Category::Structures: return texts_.structures;
    case Category::Constants: return texts_.constants;
    }
    return {};
}

void QtObjectTree::beginUpdate() { setUpdatesEnabled(false); }

void QtObjectTree::endUpdate() { setUpdatesEnabled(true); }

QTreeWidgetItem* QtObjectTree::categoryNode(Category category) const
{
    if (category == Category::Constants)
        return built_ && topLevelItemCount() == kCategoryCount ? topLevelItem(kCategoryCount - 1) : nullptr;
    // The five stand in reverse order, Structures on top.
    const int at = int(Category::Structures) - int(category);
    return topLevelItemCount() >= kCategoryCount - 1 ? topLevelItem(at) : nullptr;
}

QTreeWidgetItem* QtObjectTree::itemNode(const strct& item) const
{
    auto* node = new QTreeWidgetItem(QStringList(toQ(item.Name)));
    if (built_) {
        node->setData(0, Qt::UserRole, int(item.Depth));
        setLine(node, item);
    }
    return node;
}

void QtObjectTree::setLine(QTreeWidgetItem* node, const strct& item) const
{
    if (node->data(0, kLineRole) != QVariant(item.Line))
        node->setData(0, kLineRole, item.Line);
}

QTreeWidgetItem* QtObjectTree::newItemNode(const strct& item) const
{
    QTreeWidgetItem* node = itemNode(item);
    node->setIcon(0, item_);
    return node;
}

QList<QTreeWidgetItem*> QtObjectTree::flatNodes(QTreeWidgetItem* category)
{
    QList<QTreeWidgetItem*> nodes;
    for (int i = 0; i < category->childCount(); ++i) {
        QTreeWidgetItem* top = category->child(i);
        nodes.append(top);
        for (int j = 0; j < top->childCount(); ++j)
            nodes.append(top->child(j));
    }
    return nodes;
}

void QtObjectTree::attach(QTreeWidgetItem* category, const QList<QTreeWidgetItem*>& nodes, const CategoryTable& table)
{
    QList<QTreeWidgetItem*> tops;
    QTreeWidgetItem* parent = nullptr;
    QList<QTreeWidgetItem*> under;
    const auto close = [&] {
        if (parent && !under.isEmpty())
            parent->addChildren(under);
        under.clear();
    };
    for (int k = 1; k <= table.count() && k <= nodes.size(); ++k) {
        QTreeWidgetItem* node = nodes[k - 1];
        node->setData(0, Qt::UserRole, int(table.entry(k).Depth));
        // An item of depth 1 with nothing above it to belong to stands on its own.
        if (table.entry(k).Depth > 0 && parent) {
            under.append(node);
            continue;
        }
        close();
        parent = node;
        tops.append(node);
    }
    close();
    category->addChildren(tops);
}

void QtObjectTree::rebuild(const StructureTables& tables)
{
    clear();
    imagesPending_ = true;
    built_ = dialect_;
    QList<QTreeWidgetItem*> nodes;
    const auto categoryWithItems = [&](Category category) {
        auto* node = new QTreeWidgetItem(QStringList(toQ(caption(category))));
        node->setIcon(0, folder_);
        const CategoryTable& table = tables[category];
        QList<QTreeWidgetItem*> children;
        children.reserve(table.count());
        for (int i = 1; i <= table.count(); ++i)
            children.append(itemNode(table.entry(i)));
        if (built_)
            attach(node, children, table);
        else
            node->addChildren(children);
        return node;
    };
    // Each category goes above the ones before it: Structures ends on top, Variables at the
    // bottom; Constants, in a dialect, below them all.
    for (const Category category : kCategories) {
        if (category == Category::Constants) {
            if (built_)
                nodes.append(categoryWithItems(category));
            continue;
        }
        nodes.prepend(categoryWithItems(category));
    }
    addTopLevelItems(nodes);
}

void QtObjectTree::updateNested(QTreeWidgetItem* node, const CategoryTable& table, const TableChange& change)
{
    QList<QTreeWidgetItem*> flat = flatNodes(node);
    const int kept = std::min(change.removed, change.inserted);
    // The same items, each at the same depth: captions and lines change where they stand.
    bool sameShape = change.removed == change.inserted && flat.size() == table.count();
    for (int k = 1; sameShape && k <= table.count(); ++k)
        sameShape = flat[k - 1]->data(0, Qt::UserRole).toInt() == table.entry(k).Depth;
    if (sameShape) {
        for (int k = 1; k <= table.count(); ++k) {
            const QString name = toQ(table.entry(k).Name);
            if (flat[k - 1]->text(0) != name)
                flat[k - 1]->setText(0, name);
            setLine(flat[k - 1], table.entry(k));
        }
        return;
    }
    // Otherwise the nodes are taken out and hung in again, each kept one with its expansion,
    // and the current node and the scroll position are put back.
    QTreeWidgetItem* current = currentItem();
    const bool currentSelected = current && current->isSelected();
    QList<QTreeWidgetItem*> expanded;
    for (QTreeWidgetItem* n : flat)
        if (n->isExpanded())
            expanded.append(n);
    const int scrolled = verticalScrollBar()->value();
    for (QTreeWidgetItem* n : flat)
        n->takeChildren();
    node->takeChildren();

    for (int i = 0; i < kept; ++i)
        flat[change.from + i]->setText(0, toQ(table.entry(change.from + i + 1).Name));
    for (int i = change.removed - 1; i >= kept; --i) {
        QTreeWidgetItem* gone = flat.takeAt(change.from + i);
        expanded.removeAll(gone);
        if (gone == current)
            current = nullptr;
        delete gone;
    }
    for (int i = kept; i < change.inserted; ++i)
        flat.insert(change.from + i, newItemNode(table.entry(change.from + i + 1)));
    // A full table loses its last items or takes the next ones of the text.
    while (flat.size() > table.count()) {
        QTreeWidgetItem* gone = flat.takeLast();
        expanded.removeAll(gone);
        if (gone == current)
            current = nullptr;
        delete gone;
    }
    for (int k = int(flat.size()) + 1; k <= table.count(); ++k)
        flat.append(newItemNode(table.entry(k)));
    for (int k = 1; k <= table.count(); ++k)
        setLine(flat[k - 1], table.entry(k));
    attach(node, flat, table);
    for (QTreeWidgetItem* n : expanded)
        n->setExpanded(true);
    if (current && current->treeWidget() == this) {
        setCurrentItem(current, 0, currentSelected ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
    }
    verticalScrollBar()->setValue(scrolled);
}

void QtObjectTree::updateInPlace(const StructureTables& tables, const TableChanges& changes)
{
    // Without its category nodes (no rebuild yet), or built for the other view, there is
    // nothing to follow.
    if (topLevelItemCount() != shownCategories() || built_ != dialect_) {
        rebuild(tables);
        return;
    }
    for (std::size_t c = 0; c < changes.size(); ++c) {
        const TableChange& change = changes[c];
        if (!change.changed)
            continue;
        const CategoryTable& table = tables[kCategories[c]];
        QTreeWidgetItem* node = categoryNode(kCategories[c]);
        if (!node)
            continue;
        if (built_) {
            updateNested(node, table, change);
            continue;
        }
        const int kept = std::min(change.removed, change.inserted);
        for (int i = 0; i < kept; ++i) {
            QTreeWidgetItem* child = node->child(change.from + i);
            const QString name = toQ(table.entry(change.from + i + 1).Name);
            if (child && child->text(0) != name)
                child->setText(0, name);
        }
        for (int i = change.removed - 1; i >= kept; --i)
            delete node->takeChild(change.from + i);
        if (change.inserted > kept) {
            QList<QTreeWidgetItem*> added;
            for (int i = kept; i < change.inserted; ++i)
                added.append(newItemNode(table.entry(change.from + i + 1)));
            node->insertChildren(change.from + kept, added);
        }
        // A full table loses its last items or takes the next ones of the text.
        while (node->childCount() > table.count())
            delete node->takeChild(node->childCount() - 1);
        if (node->childCount() < table.count()) {
            QList<QTreeWidgetItem*> added;
            for (int i = node->childCount() + 1; i <= table.count(); ++i)
                added.append(newItemNode(table.entry(i)));
            node->addChildren(added);
        }
    }
}

void QtObjectTree::setItemImages()
{
    // Images do not change with the selection here, so nodes that have theirs keep them:
    // an update that did not rebuild costs nothing.
    if (!imagesPending_)
        return;
    imagesPending_ = false;
    for (int i = 0; i < topLevelItemCount(); ++i)
        for (QTreeWidgetItem* node : flatNodes(topLevelItem(i)))
            node->setIcon(0, item_);
}

void QtObjectTree::tvConstrDblClick()
{
    QTreeWidgetItem* node = currentItem();
    if (!node || !node->parent())
        return;
    // Items with items under them exist only in a dialect's view; there they jump too.
    if (node->childCount() > 0 && !built_)
        return;
    // The item's entry in its table: the items before it in table order, each of depth 0
    // followed by those under it.
    QTreeWidgetItem* category = node->parent();
    int k = 0;
    if (category->parent()) {
        k = category->indexOfChild(node) + 1;
        node = category;
        category = node->parent();
        if (category->parent())
            return;
    }
    const int at = category->indexOfChild(node);
    for (int i = 0; i < at; ++i)
        k += 1 + category->child(i)->childCount();
    k += 1;
    const std::string parentCaption = fromQ(category->text(0));
    for (const Category c : kCategories) {
        if (caption(c) != parentCaption)
            continue;
        if (jumpToItem)
            jumpToItem(c, k);
        return;
    }
}

void QtObjectTree::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    const int step = indentation();
    if (step <= 0 || !index.isValid())
        return;
    painter->save();
    painter->setPen(palette().color(QPalette::Dark));
    // Every other pixel, counted from the viewport's corner, so the dots of one row meet those
    // of the next.
    auto dotted = [painter](int x0, int y0, int x1, int y1) {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                if (((x + y) & 1) == 0)
                    painter->drawPoint(x, y);
    };
    const bool mirrored = isRightToLeft();
    // The cell of the node itself is the innermost one; to the outside follow the cells of
    // its parent, grandparent, and so on.
    auto cellAt = [&](int depth) {
        const int fromOuterEdge = depth * step;
        return mirrored ? QRect(rect.left() + fromOuterEdge, rect.top(), step, rect.height())
                        : QRect(rect.right() + 1 - fromOuterEdge - step, rect.top(), step, rect.height());
    };
    const int middleY = rect.top() + rect.height() / 2;
    int depth = 0;
    for (QModelIndex at = index; at.isValid(); at = at.parent(), ++depth) {
        const QRect cell = cellAt(depth);
        if (!cell.intersects(rect))
            break;
        const int middleX = cell.left() + step / 2;
        const bool siblingBelow = at.siblingAtRow(at.row() + 1).isValid();
        if (depth > 0) {
            if (siblingBelow)
                dotted(middleX, cell.top(), middleX, cell.bottom());
            continue;
        }
        const bool lineAbove = at.row() > 0 || at.parent().isValid();
        dotted(middleX, lineAbove ? cell.top() : middleY, middleX, siblingBelow ? cell.bottom() : middleY);
        if (mirrored)
            dotted(cell.left(), middleY, middleX, middleY);
        else
            dotted(middleX, middleY, cell.right(), middleY);
    }
    if (model()->hasChildren(index)) {
        // A 9 x 9 box over the lines, centred on them.
        const int middleX = cellAt(0).left() + step / 2;
        painter->fillRect(QRect(middleX - 4, middleY - 4, 9, 9), palette().color(QPalette::Base));
        painter->setPen(palette().color(QPalette::Dark));
        painter->drawRect(QRect(middleX - 4, middleY - 4, 8, 8));
        painter->setPen(palette().color(QPalette::Text));
        painter->drawLine(middleX - 2, middleY, middleX + 2, middleY);
        if (!isExpanded(index))
            painter->drawLine(middleX, middleY - 2, middleX, middleY + 2);
    }
    painter->restore();
}

void QtObjectTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Category nodes open and close as trees do; item nodes jump.
    QTreeWidget::mouseDoubleClickEvent(event);
    tvConstrDblClick();
}

} // namespace vt
