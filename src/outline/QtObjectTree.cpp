#include "outline/QtObjectTree.h"

#include "platform/qt/QtText.h"

#include <QMouseEvent>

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
        for (int i = 1; i <= table.count(); ++i) {
            auto* child = new QTreeWidgetItem(QStringList(toQ(table.entry(i).Name)));
            children.append(child);
        }
        node->addChildren(children);
        nodes.prepend(node);
    }
    addTopLevelItems(nodes);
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

void QtObjectTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Category nodes open and close as trees do; item nodes jump.
    QTreeWidget::mouseDoubleClickEvent(event);
    tvConstrDblClick();
}

} // namespace vt
