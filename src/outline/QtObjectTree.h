#pragma once
// The object tree `tvConstr`: five category nodes, top to bottom Structures, Macroses,
// Procedures, Labels, Variables, each with one node per item of its table, and the jump from
// an item to its source line. In an assembler dialect (not Classic) a sixth node, Constants,
// comes last, each item shows its line number beside its name, and an item of depth 1 (a
// local label, a structure's field) stands under the item of depth 0 before it.

#include "localisation/MessageTexts.h"
#include "outline/StructureTreeClient.h"

#include <QIcon>
#include <QTreeWidget>

#include <functional>
#include <string>

namespace vt {

class QtObjectTree : public QTreeWidget, public StructureTreeClient {
    Q_OBJECT

public:
    // texts gives the category captions as the language has them when a rebuild runs.
    explicit QtObjectTree(const MessageTexts& texts, QWidget* parent = nullptr);

    // A double click on an item node: its category and its position k among the category's
    // items (from 1), which is its entry in the category's current table.
    std::function<void(Category category, int k)> jumpToItem;

    // The data role of an item node's line number, shown beside its name in a dialect's view.
    static constexpr int kLineRole = Qt::UserRole + 1;

    // Classic or an assembler dialect: takes effect at the next rebuild.
    void setDialectView(bool dialect) { dialect_ = dialect; }
    bool dialectView() const { return dialect_; }
    // The node of a category, or null for one the tree does not show (Constants in Classic).
    QTreeWidgetItem* categoryNode(Category category) const;

    // StructureTreeClient.
    void beginUpdate() override;
    void endUpdate() override;
    void rebuild(const StructureTables& tables) override;
    void updateInPlace(const StructureTables& tables, const TableChanges& changes) override;
    void setItemImages() override;

    // The caption of a category as the tree shows it now.
    std::string caption(Category category) const;
    // The jump of a double click on the selected node.
    void tvConstrDblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Dotted lines that connect each node with its parent and siblings, and a plus or minus
    // button on nodes with children, as a desktop tree draws them; the program's look draws
    // arrows and no lines.
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    int shownCategories() const { return built_ ? kCategoryCount : kCategoryCount - 1; }
    QTreeWidgetItem* itemNode(const strct& item) const;
    // The item nodes of a category in table order: each of depth 0 followed by those under it.
    static QList<QTreeWidgetItem*> flatNodes(QTreeWidgetItem* category);
    // Hangs nodes (in table order) under category, each of depth 1 under the one of depth 0
    // before it.
    static void attach(QTreeWidgetItem* category, const QList<QTreeWidgetItem*>& nodes, const CategoryTable& table);
    // The in-place update of a category whose items have depths or line numbers to show.
    void updateNested(QTreeWidgetItem* node, const CategoryTable& table, const TableChange& change);
    void setLine(QTreeWidgetItem* node, const strct& item) const;
    // An item node added in place, with its image at once: the nodes around it have theirs.
    QTreeWidgetItem* newItemNode(const strct& item) const;

    const MessageTexts& texts_;
    QIcon folder_;
    QIcon item_;
    bool imagesPending_ = false;
    bool dialect_ = false;
    bool built_ = false;  // the dialect view the tree was last rebuilt with
};

} // namespace vt
