#include "outline/QtObjectTree.h"

#include "platform/qt/QtText.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vt {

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
}

std::string QtObjectTree::caption(Category category) const
{
    switch (category) {
    case Category::Variables: return texts_.variables;
    case Category::Labels: return texts_.labels;
    case Category::Procedures: return texts_.procedures;
    case Category::Macroses: return texts_.macros;
    case Category::Structures: return texts_.structures;
    }
    return {};
}

void QtObjectTree::beginUpdate() { setUpdatesEnabled(false); }

void QtObjectTree::endUpdate() { setUpdatesEnabled(true); }

QTreeWidgetItem* QtObjectTree::itemNode(const strct& item) const
{
    return new QTreeWidgetItem(QStringList(toQ(item.Name)));
}

QTreeWidgetItem* QtObjectTree::newItemNode(const strct& item) const
{
    QTreeWidgetItem* node = itemNode(item);
    node->setIcon(0, item_);
    return node;
}

void QtObjectTree::rebuild(const StructureTables& tables)
{
    clear();
    imagesPending_ = true;
    QList<QTreeWidgetItem*> nodes;
    // Each category goes above the ones before it: Structures ends on top, Variables at the
    // bottom.
    for (const Category category : kCategories) {
        auto* node = new QTreeWidgetItem(QStringList(toQ(caption(category))));
        node->setIcon(0, folder_);
        const CategoryTable& table = tables[category];
        QList<QTreeWidgetItem*> children;
        children.reserve(table.count());
        for (int i = 1; i <= table.count(); ++i)
            children.append(itemNode(table.entry(i)));
        node->addChildren(children);
        nodes.prepend(node);
    }
    addTopLevelItems(nodes);
}

void QtObjectTree::updateInPlace(const StructureTables& tables, const TableChanges& changes)
{
    // Without its category nodes (no rebuild yet) there is nothing to follow.
    if (topLevelItemCount() != kCategoryCount) {
        rebuild(tables);
        return;
    }
    for (std::size_t c = 0; c < changes.size(); ++c) {
        const TableChange& change = changes[c];
        if (!change.changed)
            continue;
        const CategoryTable& table = tables[kCategories[c]];
        // The categories stand in reverse order, Structures on top.
        QTreeWidgetItem* node = topLevelItem(kCategoryCount - 1 - int(c));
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
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = topLevelItem(i);
        for (int j = 0; j < node->childCount(); ++j)
            node->child(j)->setIcon(0, item_);
    }
}

void QtObjectTree::tvConstrDblClick()
{
    QTreeWidgetItem* node = currentItem();
    if (!node || !node->parent() || node->childCount() > 0)
        return;
    const std::string parentCaption = fromQ(node->parent()->text(0));
    for (const Category category : kCategories) {
        if (caption(category) != parentCaption)
            continue;
        if (jumpToItem)
            jumpToItem(category, node->parent()->indexOfChild(node) + 1);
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
