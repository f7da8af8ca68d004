#include "outline/QtOutline.h"

#include "document/QtCodeEditor.h"
#include "outline/QtObjectTree.h"

#include <QTimer>

namespace vt {

namespace {

// The editor's lines as the structure scan reads them: a range of lines in place, split.
class EditorLines final : public LineSource {
public:
    explicit EditorLines(const QtCodeEditor& editor) : editor_(editor) {}

    int lineCount() const override { return editor_.lineCount(); }
    void readLines(int first, int count, const std::function<void(std::string_view)>& f) const override
    {
        if (count <= 0)
            return;
        int n = 0;
        ForEachLine(editor_.lineRangeBytes(first, count), [&](std::string_view line) {
            f(line);
            return ++n < count;
        });
    }

private:
    const QtCodeEditor& editor_;
};

} // namespace

QtOutline::QtOutline(QWidget& window, QtCodeEditor& editor, StructureUpdate& structure, const MessageTexts& texts,
                     std::function<void()> focusEditor)
    : QObject(&window), editor_(editor), structure_(structure), focusEditor_(std::move(focusEditor))
{
    tree_ = new QtObjectTree(texts, &window);
    tree_->jumpToItem = [this](Category category, int k) { jump(category, k); };
    // The update scans the lines the edits touched: an edit waits for it only after its
    // repaint (a zero timer fires once the posted paint is done), and a burst of edits shares
    // one.
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &QtOutline::update);
    connect(&editor_, &QtCodeEditor::contentChanged, timer_, qOverload<>(&QTimer::start));
}

void QtOutline::update()
{
    timer_->stop();
    structure_.reCodeChange(EditorLines(editor_), editor_.takeChangedLines(), *tree_);
    if (updated)
        updated();
}

bool QtOutline::updatePending() const { return timer_->isActive(); }

void QtOutline::follow(Dialect dialect)
{
    if (dialect == dialect_)
        return;
    dialect_ = dialect;
    tree_->setDialectView(dialect != Dialect::Classic);
    // Before the first update (start-up loads the schemes first) there is nothing to scan again.
    if (structure_.setRules(RulesFor(dialect)))
        update();
}

void QtOutline::jump(Category category, int k)
{
    const CategoryTable& table = structure_.current()[category];
    if (k < 1 || k > table.count())
        return;
    editor_.gotoLine(table.entry(k).Line);
    focusEditor_();
}

} // namespace vt
