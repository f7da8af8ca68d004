#pragma once
// The structure update in the main window: the editor's edits are scanned once their repaint
// is done (a burst of edits shares one scan), the object tree follows the scan, the scan reads
// the source in the dialect of the current compiler scheme, and a double click on
// an item puts the caret on its line.

#include "localisation/MessageTexts.h"
#include "outline/Dialect.h"
#include "outline/StructureUpdate.h"

#include <QObject>

#include <functional>
#include <string>

class QTimer;
class QWidget;

namespace vt {

class QtCodeEditor;
class QtObjectTree;

class QtOutline : public QObject {
public:
    // The tree is made here as a child of window; focusEditor leaves the typing to the editor
    // after a jump.
    QtOutline(QWidget& window, QtCodeEditor& editor, StructureUpdate& structure, const MessageTexts& texts,
              std::function<void()> focusEditor);

    QtObjectTree& tree() const { return *tree_; }

    // The update of the edits so far (the editor's change handler), also run after direct
    // changes of the text; and the request that the next one rebuilds the tree.
    void update();
    // Told after each update (the checks while typing start their pause there).
    std::function<void()> updated;
    void requestRebuild() { structure_.requestRebuild(); }
    bool rebuildRequested() const { return structure_.rebuildRequested(); }
    // An edit is waiting for its update.
    bool updatePending() const;

    // The scan reads the source in a dialect; when it changed, the text is scanned again at
    // once and the tree rebuilt.
    void follow(Dialect dialect);
    Dialect dialect() const { return dialect_; }

private:
    void jump(Category category, int k);

    QtCodeEditor& editor_;
    StructureUpdate& structure_;
    std::function<void()> focusEditor_;
    QtObjectTree* tree_ = nullptr;
    QTimer* timer_ = nullptr;
    Dialect dialect_ = Dialect::Classic;
};

} // namespace vt
