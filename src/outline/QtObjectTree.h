#pragma once
// The object tree `tvConstr`: five category nodes, top to bottom Structures, Macroses,
// Procedures, Labels, Variables, each with one node per item of its table, and the jump from
// an item to its source line.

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

    // Where a jump finds the items' lines, and what it does with the line (1-based).
    void setTables(const StructureTables* tables) { tables_ = tables; }
    std::function<void(int line)> jumpToLine;

    // StructureTreeClient.
    void beginUpdate() override;
    void endUpdate() override;
    void rebuild(const StructureTables& tables) override;
    void setItemImages() override;

    // The caption of a category as the tree shows it now.
    std::string caption(Category category) const;
    // The jump of a double click on the selected node.
    void tvConstrDblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const MessageTexts& texts_;
    const StructureTables* tables_ = nullptr;
    QIcon folder_;
    QIcon item_;
};

} // namespace vt
