/*
 * Builds the debugger's dock panels and ties each to the debugger: what the user does calls a
 * method of QtDebugger, and what the session then holds comes back through refresh(), whose bit
 * mask says which models to read again. The models are created over the same session. Growing the
 * memory block takes two steps that share growing_ and memoryTop_: the request records the old top
 * address, and the next memory refresh uses it to keep the visible rows in place. The
 * constructor's order matters, because docks are looked up by position and views need their model
 * before their selection model is connected.
 */
#include "debugger/QtDebugPanels.h"

#include "debugger/QtDebugger.h"
#include "localisation/MessageTexts.h"
#include "platform/qt/QtPlainText.h"
#include "ui/QtProgramPanel.h"

#include <QAction>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QWheelEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QResizeEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace vt {

// gdb's answer on one line, in the room the panel gives it: it never asks for more, so a long
// answer cannot widen the window. One that does not fit is cut with "..." and shown whole in
// the tooltip; both as plain text.
class AnswerLabel final : public QLabel {
public:
    explicit AnswerLabel(const char* name)
    {
        setObjectName(name);
        setTextFormat(Qt::PlainText);
        // With the horizontal policy Ignored the layout pays no heed to the width of the text, and
        // the zero minimum lets the label shrink below it. Without these two a long answer would
        // push the panel wider.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setMinimumWidth(0);
    }

    // The whole answer is kept apart from the label's own text, which may be cut, so that fit()
    // can start again from it at each new width.
    void setAnswer(const QString& answer)
    {
        answer_ = answer;
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        // Only the width decides where the text is cut, so a change of height alone needs no new
        // fit.
        if (event->size().width() != event->oldSize().width())
            fit();
    }

private:
    // Line breaks become spaces before the text is measured: "a\nb" shows as "a b". The comparison
    // is with that one-line form, so an answer that fits gets no tooltip even if it had several
    // lines, while one that is cut gets the original with its line breaks.
    void fit()
    {
        QString line = answer_;
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QString shown = fontMetrics().elidedText(line, Qt::ElideRight, contentsRect().width());
        setText(shown);
        SetPlainToolTip(*this, shown == line ? QString() : answer_);
    }

    QString answer_;
};

namespace {

QDockWidget* dock(QMainWindow& window, const char* name, const QString& title, QWidget* content, Qt::DockWidgetArea area)
{
    auto* d = new QDockWidget(title, &window);
    // QMainWindow saves and restores its layout by the docks' object names, so each dock needs a
    // name of its own that stays the same between runs.
    d->setObjectName(name);
    // The dock takes ownership of the content, which is why the panels are created without a
    // parent.
    d->setWidget(content);
    d->setAllowedAreas(Qt::AllDockWidgetAreas);
    window.addDockWidget(area, d);
    d->hide();
    return d;
}

// The buddy is the widget that gets the focus when the text, perhaps in a translation, marks a
// mnemonic with "&" and that key is pressed.
QLabel* label(const char* name, const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    l->setBuddy(buddy);
    return l;
}

// Settings shared by the panels' tables. The view has no parent yet: the layout, splitter or dock
// it is put into adopts it. The view does not own the model, so the models are given the panels
// object as their parent.
QTableView* table(QAbstractItemModel* model, const char* name)
{
    auto* view = new QTableView;
    view->setObjectName(name);
    view->setModel(model);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // No cell opens an editor. Bytes in the memory view are changed through MemoryKeys, which
    // calls the model's setData itself.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

// The memory view hears the digits typed over a byte and the keys and wheel turns that go
// past either end of what is shown.
class MemoryKeys final : public QObject {
public:
    // A child of the view, so it lives as long as the view it refers to. It has to be installed on
    // both the view and its viewport: key presses are taken from the first, wheel turns from the
    // second.
    MemoryKeys(QTableView& view, QtMemoryModel& model, std::function<void(bool down)> grow)
        : QObject(&view), view_(view), model_(model), grow_(std::move(grow))
    {
    }

protected:
    // Returns true only for a digit it has used. Everything else returns false and goes on to the
    // view, so arrows, paging and the wheel still move as usual after a request to grow.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel && watched == view_.viewport()) {
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            const QScrollBar* bar = view_.verticalScrollBar();
            // A negative delta scrolls down. The bar is looked at before the view handles the
            // turn, so the block grows only when the view already stood at the end. When all rows
            // fit, minimum and maximum are equal and a turn either way grows the block.
            if (delta < 0 && bar->value() == bar->maximum())
                grow_(true);
            else if (delta > 0 && bar->value() == bar->minimum())
                grow_(false);
            return false;
        }
        if (event->type() != QEvent::KeyPress || watched != &view_)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex at = view_.currentIndex();
        const int rows = model_.rowCount();
        switch (key->key()) {
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            // The current cell has not moved yet at this point. Page Down from a middle row
            // therefore only moves, and the block grows on a press made while already in the last
            // row.
            if (rows > 0 && at.row() == rows - 1)
                grow_(true);
            return false;
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            // An invalid index has row -1, so with no current cell these keys also ask for the
            // memory above.
            if (at.row() <= 0)
                grow_(false);
            return false;
        case Qt::Key_Escape:
            model_.setPendingDigit({}, -1);
            return false;
        default:
            break;
        }
        bool hex = false;
        const int digit = key->text().toInt(&hex, 16);
        // The text must be a single character that reads as base 16, and the cell must be
        // editable; otherwise the key is left to the view.
        if (!hex || key->text().size() != 1 || !(model_.flags(at) & Qt::ItemIsEditable))
            return false;
        // A digit counts as the second one only if the first was typed over the same cell. After a
        // move to another cell, or a model reset that turns pending_ invalid, the digit is taken
        // as a first one again.
        if (!typing_ || pending_ != at) {
            // The first digit waits for the second.
            model_.setPendingDigit(at, digit);
            pending_ = at;
            typing_ = true;
            first_ = digit;
            return true;
        }
        typing_ = false;
        // The first digit is the high half of the byte: "a" and then "5" give 10 * 16 + 5 = 165,
        // passed on as "a5".
        model_.setData(at, QString::number(first_ * 16 + digit, 16), Qt::EditRole);
        // On to the next byte, as one types over a row.
        const QModelIndex next = at.column() + 1 < QtMemoryModel::Characters
                                     ? model_.index(at.row(), at.column() + 1)
                                     : model_.index(at.row() + 1, QtMemoryModel::FirstByte);
        // After column 16, the last byte of a row, the next column would be Characters (17), so
        // the cell is column 1 of the row below. Past the last row the index is invalid and the
        // current cell stays.
        if (next.isValid())
            view_.setCurrentIndex(next);
        return true;
    }

private:
    QTableView& view_;
    QtMemoryModel& model_;
    // Asks for more memory: true for below the block, false for above it.
    std::function<void(bool)> grow_;
    // Persistent, so that a model reset clears it instead of leaving an index that points at stale
    // cells.
    QPersistentModelIndex pending_;
    bool typing_ = false;
    int first_ = 0;
};

// The ids of the watches whose rows are selected.
std::vector<int> selectedWatchIds(const QTableView& view, const std::vector<DebugWatch>& watches)
{
    // Ids are collected rather than rows, because rows shift as watches are removed while an id
    // keeps naming the same watch. Rows past the end of the list are skipped, as the view may
    // still show the list of the last refresh.
    std::vector<int> ids;
    for (const QModelIndex& row : view.selectionModel()->selectedRows())
        if (std::size_t(row.row()) < watches.size())
            ids.push_back(watches[std::size_t(row.row())].id);
    return ids;
}

} // namespace

// The models keep references to the debugger's session and to the texts, so both must outlive this
// object, which the window owns.
QtDebugPanels::QtDebugPanels(QMainWindow& window, QtDebugger& debugger, const MessageTexts& texts)
    : QObject(&window), window_(window), debugger_(debugger), texts_(texts)
{
    const DebugSession& session = debugger.session();
    // Registers: a page for each group, those the processor lacks hidden.
    registerPages_ = new QTabWidget;
    registerPages_->setObjectName("pcRegisters");
    registerPages_->setDocumentMode(true);
    // Entry g belongs to RegisterGroup(g), and its position is also the tab's index, which
    // showRegisterPages() relies on. A new group needs its entry at the matching place.
    static const std::pair<const char*, const char*> pages[kRegisterGroupCount] = {
        {"tsRegistersGeneral", "General"}, {"tsRegistersSegments", "Segments and flags"}, {"tsRegistersX87", "x87"},
        {"tsRegistersSse", "SSE"},         {"tsRegistersAvx", "AVX"},                     {"tsRegistersAvx512", "AVX-512"}};
    for (int g = 0; g < kRegisterGroupCount; ++g) {
        registers_[std::size_t(g)] = new QtRegistersModel(session, texts, RegisterGroup(g), this);
        QTableView* view = table(registers_[std::size_t(g)], "tvRegisters");
        // Skipping the first two letters of the page's name turns "tsRegistersSse" into
        // "tvRegistersSse". The first page keeps the plain "tvRegisters".
        if (g > 0)
            view->setObjectName(QStringLiteral("tv") + QLatin1String(pages[g].first + 2));
        registerViews_[std::size_t(g)] = view;
        // The page's widget carries the tab's name, for the language files.
        auto* page = new QWidget;
        page->setObjectName(pages[g].first);
        auto* box = new QVBoxLayout(page);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(view);
        registerPages_->addTab(page, tr(pages[g].second));
        if (registers_[std::size_t(g)]->vectorPage()) {
            // With this policy the context menu is made of the actions added to the view, which
            // the loop over the lanes does below.
            view->setContextMenuPolicy(Qt::ActionsContextMenu);
            view->setWordWrap(false);
        }
    }
    // A vector register's lanes, from the vector pages' context menu.
    static const std::pair<const char*, const char*> lanes[kVectorFormatCount] = {
        {"miVectorBytes", "Bytes"},   {"miVectorWords", "Words"},   {"miVectorDwords", "Dwords"},
        {"miVectorQwords", "Qwords"}, {"miVectorFloats", "Floats"}, {"miVectorDoubles", "Doubles"}};
    for (int f = 0; f < kVectorFormatCount; ++f) {
        auto* action = new QAction(tr(lanes[f].second), registerPages_);
        action->setObjectName(lanes[f].first);
        action->setCheckable(true);
        // Has to agree with the format a new QtRegistersModel starts with, which is Dwords too.
        action->setChecked(VectorFormat(f) == VectorFormat::Dwords);
        // triggered comes from the user's choice and not from setChecked(), so setVectorFormat()
        // can set the check marks without calling itself again.
        connect(action, &QAction::triggered, this, [this, f] { setVectorFormat(VectorFormat(f)); });
        vectorFormats_[std::size_t(f)] = action;
        // The vector views share the same action objects, so a format chosen on one page is
        // checked in the menus of the others as well.
        for (int g = 0; g < kRegisterGroupCount; ++g)
            if (registers_[std::size_t(g)]->vectorPage())
                registerViews_[std::size_t(g)]->addAction(action);
    }
    // Connected after the pages are added, because adding the first tab already changes the
    // current one and would call showRegisterPages() halfway through the construction.
    connect(registerPages_, &QTabWidget::currentChanged, this, [this] { showRegisterPages(); });
    docks_.push_back(dock(window, "dkRegisters", tr("Registers"), registerPages_, Qt::RightDockWidgetArea));

    memory_ = new QtMemoryModel(session, texts, this);
    auto* memoryPanel = new QWidget;
    auto* grid = new QGridLayout(memoryPanel);
    grid->setContentsMargins(2, 2, 2, 2);
    address_ = new QLineEdit;
    address_->setObjectName("edMemoryAddress");
    memoryError_ = new AnswerLabel("lblMemoryError");
    memoryView_ = table(memory_, "tvMemory");
    // Replaces the row selection set by table(): here a single byte is picked and typed over.
    memoryView_->setSelectionBehavior(QAbstractItemView::SelectItems);
    memoryView_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->addWidget(label("lblMemoryAddress", tr("Memory at:"), address_), 0, 0);
    grid->addWidget(address_, 0, 1);
    grid->addWidget(memoryError_, 0, 2);
    grid->addWidget(memoryView_, 1, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    docks_.push_back(dock(window, "dkMemory", tr("Memory"), memoryPanel, Qt::BottomDockWidgetArea));
    memory_->writeByte = [this](std::uint64_t address, unsigned char byte) { debugger_.writeMemory(address, byte); };
    // The top address is noted before the call, since afterwards the session may already start
    // lower. refresh() compares the two to see how many rows came in above.
    auto* keys = new MemoryKeys(*memoryView_, *memory_, [this](bool down) {
        growing_ = true;
        memoryTop_ = debugger_.session().memoryAddress();
        debugger_.growMemory(down);
    });
    memoryView_->installEventFilter(keys);
    memoryView_->viewport()->installEventFilter(keys);
    // Steps and pages made with the bar itself, which the key and wheel filter does not see. When
    // actionTriggered is emitted, sliderPosition() already tells where the action leads while
    // value() is still the old one, so a step that reaches the end grows the block at once.
    // Dragging the slider is another action and does not.
    connect(memoryView_->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
        const QScrollBar* bar = memoryView_->verticalScrollBar();
        if ((action == QAbstractSlider::SliderSingleStepAdd || action == QAbstractSlider::SliderPageStepAdd) &&
            bar->sliderPosition() >= bar->maximum())
            memoryScrolled(1);
        else if ((action == QAbstractSlider::SliderSingleStepSub || action == QAbstractSlider::SliderPageStepSub) &&
                 bar->sliderPosition() <= bar->minimum())
            memoryScrolled(-1);
    });

    program_ = new QtProgramPanel;
    docks_.push_back(dock(window, "dkProgram", tr("Program"), program_, Qt::BottomDockWidgetArea));
    // MemoryDock and ProgramDock are positions in docks_, so the docks must be pushed in the order
    // of those values, and both must be there before this call.
    window.tabifyDockWidget(docks_[MemoryDock], docks_[ProgramDock]);

    // The call stack above the stack.
    stack_ = new QtStackModel(session, texts, this);
    frames_ = new QtFramesModel(session, texts, this);
    auto* stackPanel = new QSplitter(Qt::Vertical);
    stackPanel->setObjectName("spStack");
    framesView_ = table(frames_, "tvFrames");
    stackView_ = table(stack_, "tvStack");
    stackPanel->addWidget(framesView_);
    stackPanel->addWidget(stackView_);
    stackPanel->setStretchFactor(0, 1);
    stackPanel->setStretchFactor(1, 3);
    docks_.push_back(dock(window, "dkStack", tr("Stack"), stackPanel, Qt::RightDockWidgetArea));
    // Frames without a source line have a line of 0 or less and are passed over, as is the double
    // click when no showLine handler is set.
    connect(framesView_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        const auto& frames = debugger_.session().frames();
        if (index.isValid() && std::size_t(index.row()) < frames.size() && frames[std::size_t(index.row())].line > 0 &&
            showLine)
            showLine(frames[std::size_t(index.row())].line);
    });

    // Watches: a line to add one, the list, its context menu.
    watches_ = new QtWatchesModel(session, texts, this);
    auto* watchPanel = new QWidget;
    auto* watchGrid = new QGridLayout(watchPanel);
    watchGrid->setContentsMargins(2, 2, 2, 2);
    watchLine_ = new QLineEdit;
    watchLine_->setObjectName("edWatch");
    watchesView_ = table(watches_, "tvWatches");
    watchesView_->setContextMenuPolicy(Qt::ActionsContextMenu);
    watchGrid->addWidget(label("lblWatch", tr("Watch:"), watchLine_), 0, 0);
    watchGrid->addWidget(watchLine_, 0, 1);
    watchGrid->addWidget(watchesView_, 1, 0, 1, 2);
    docks_.push_back(dock(window, "dkWatches", tr("Watches"), watchPanel, Qt::BottomDockWidgetArea));
    connect(watchLine_, &QLineEdit::returnPressed, this, [this] { addWatchFromLine(); });
    auto* add = new QAction(tr("Add Watch"), watchesView_);
    add->setObjectName("miWatchAdd");
    connect(add, &QAction::triggered, this, [this] {
        watchLine_->setFocus();
        watchLine_->selectAll();
    });
    auto* remove = new QAction(tr("Remove Watch"), watchesView_);
    remove->setObjectName("miWatchRemove");
    remove->setShortcut(QKeySequence::Delete);
    // Delete removes a watch only while the list itself has the focus. In the edit line above it
    // the key still deletes text.
    remove->setShortcutContext(Qt::WidgetShortcut);
    connect(remove, &QAction::triggered, this, [this] { removeSelectedWatches(); });
    watchesView_->addAction(add);
    watchesView_->addAction(remove);
    auto* line = new QAction(watchesView_);
    line->setSeparator(true);
    watchesView_->addAction(line);
    // Entry f belongs to WatchFormat(f): the index is cast to the format below.
    static const std::pair<const char*, const char*> formats[kWatchFormatCount] = {
        {"miWatchNatural", "As Declared"}, {"miWatchHex", "Hexadecimal"}, {"miWatchDecimal", "Decimal"},
        {"miWatchCharacter", "Character"}};
    for (int f = 0; f < kWatchFormatCount; ++f) {
        auto* action = new QAction(tr(formats[f].second), watchesView_);
        action->setObjectName(formats[f].first);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, f] { setSelectedWatchesFormat(WatchFormat(f)); });
        watchFormats_[std::size_t(f)] = action;
        watchesView_->addAction(action);
    }
    // The format of the watch under the menu is the checked one.
    connect(watchesView_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& at) {
        const auto& watches = debugger_.session().watches();
        // With no valid row the result is -1, which equals no format, so every mark is taken away.
        const int shown = at.isValid() && std::size_t(at.row()) < watches.size()
                              ? int(watches[std::size_t(at.row())].format)
                              : -1;
        for (int f = 0; f < kWatchFormatCount; ++f)
            watchFormats_[std::size_t(f)]->setChecked(f == shown);
    });

    disassembly_ = new QtDisassemblyModel(session, texts, this);
    disassemblyView_ = table(disassembly_, "tvDisassembly");
    disassemblyView_->setWordWrap(false);
    docks_.push_back(dock(window, "dkDisassembly", tr("Disassembly"), disassemblyView_, Qt::RightDockWidgetArea));

    // The text is handed over unparsed, only trimmed. An error about it comes back through
    // memoryError() at the next memory refresh and is shown beside the line.
    connect(address_, &QLineEdit::returnPressed, this,
            [this] { debugger_.setMemoryAddress(address_->text().trimmed().toStdString()); });
    connect(program_, &QtProgramPanel::inputLine, this, [this](const QByteArray& line) { debugger_.sendInput(line); });
}

void QtDebugPanels::addWatchFromLine()
{
    // A line of blanks adds nothing and is left as it is; otherwise the line is emptied for the
    // next expression and the list refreshed at once.
    const std::string expression = watchLine_->text().trimmed().toStdString();
    if (expression.empty())
        return;
    debugger_.addWatch(expression);
    watchLine_->clear();
    refresh(ChangedWatches);
}

void QtDebugPanels::removeSelectedWatches()
{
    const auto& watches = debugger_.session().watches();
    std::vector<int> ids = selectedWatchIds(*watchesView_, watches);
    // With no row selected, the current row is the one removed. The ids are complete before the
    // first removal, which changes the list they come from.
    if (ids.empty() && watchesView_->currentIndex().isValid() &&
        std::size_t(watchesView_->currentIndex().row()) < watches.size())
        ids.push_back(watches[std::size_t(watchesView_->currentIndex().row())].id);
    for (const int id : ids)
        debugger_.removeWatch(id);
    refresh(ChangedWatches);
}

void QtDebugPanels::setSelectedWatchesFormat(WatchFormat format)
{
    for (const int id : selectedWatchIds(*watchesView_, debugger_.session().watches()))
        debugger_.setWatchFormat(id, format);
    // A click on the format already checked would uncheck it, since the actions are plain
    // checkable ones. Setting the marks here puts it back and clears the others.
    for (int f = 0; f < kWatchFormatCount; ++f)
        watchFormats_[std::size_t(f)]->setChecked(WatchFormat(f) == format);
    refresh(ChangedWatches);
}

// The format is shared by the vector pages: the marks are set first, which also restores one that
// a second click took away, then each vector model is told.
void QtDebugPanels::setVectorFormat(VectorFormat format)
{
    for (int f = 0; f < kVectorFormatCount; ++f)
        vectorFormats_[std::size_t(f)]->setChecked(VectorFormat(f) == format);
    for (QtRegistersModel* model : registers_)
        if (model->vectorPage())
            model->setVectorFormat(format);
}

// Hides the tabs of groups the processor lacks and asks the debugger for the group of the page in
// view. Runs at each register refresh and whenever another tab is chosen.
void QtDebugPanels::showRegisterPages()
{
    const unsigned available = debugger_.session().availableGroups();
    // The general page, index 0, is never hidden. A mask of 0 hides nothing, so the tabs all stay
    // until some group is reported.
    for (int g = 1; g < kRegisterGroupCount; ++g)
        registerPages_->setTabVisible(g, available == 0 || (available & groupBit(RegisterGroup(g))));
    // The general registers and the flags are read at every stop; another page while shown.
    const int current = registerPages_->currentIndex();
    // The current page is read after the loop, as hiding the current tab moves to another one. For
    // the first two pages the mask stays 0; for a later one it holds the single bit of that page's
    // group.
    unsigned groups = 0;
    if (current > int(RegisterGroup::Segments))
        groups = groupBit(RegisterGroup(current));
    // Asks only when the choice differs. This method also runs from refresh(), so without the test
    // each register refresh would repeat the request.
    if (groups != debugger_.session().registerGroups())
        debugger_.setRegisterGroups(groups);
}

// The scroll bar's counterpart of the MemoryKeys callback: 1 grows the block downwards, -1
// upwards, with the same record of the old top.
void QtDebugPanels::memoryScrolled(int direction)
{
    growing_ = true;
    memoryTop_ = debugger_.session().memoryAddress();
    debugger_.growMemory(direction > 0);
}

void QtDebugPanels::clearProgramOutput() { program_->clear(); }

// Only the parts named in the mask are read again; several bits may be set at once. Each model is
// refreshed before its columns are sized, so the widths fit the new values. The last column is
// left out, as it stretches over the remaining room.
void QtDebugPanels::refresh(unsigned what)
{
    const DebugSession& s = debugger_.session();
    if (what & ChangedRegisters) {
        for (int g = 0; g < kRegisterGroupCount; ++g) {
            registers_[std::size_t(g)]->refresh();
            QTableView* view = registerViews_[std::size_t(g)];
            view->resizeColumnToContents(QtRegistersModel::Name);
            if (!registers_[std::size_t(g)]->vectorPage())
                view->resizeColumnToContents(QtRegistersModel::Hex);
        }
        showRegisterPages();
    }
    if (what & ChangedMemory) {
        QScrollBar* bar = memoryView_->verticalScrollBar();
        // Taken before the model is refreshed, because a reset can move the bar. The current
        // cell's address is taken beforehand for the same reason.
        const int at = bar->value();
        // The byte the user types at stays the current one, by its address.
        const std::optional<std::uint64_t> current = memory_->addressOf(memoryView_->currentIndex());
        memory_->refresh();
        // The address is turned back into a cell of the new block. With the block at 0x1000 and
        // the byte at 0x1025 the offset is 37: row 2, column 1 + 5 = 6. An address now above the
        // block is skipped, and one past its end fails the addressOf() test below.
        if (current && *current >= s.memoryAddress()) {
            const std::uint64_t offset = *current - s.memoryAddress();
            const QModelIndex again = memory_->index(int(offset / QtMemoryModel::BytesPerRow),
                                                     QtMemoryModel::FirstByte + int(offset % QtMemoryModel::BytesPerRow));
            if (memory_->addressOf(again))
                memoryView_->setCurrentIndex(again);
        }
        memoryError_->setAnswer(QString::fromStdString(s.memoryError()));
        memoryView_->resizeColumnToContents(QtMemoryModel::Address);
        for (int c = QtMemoryModel::FirstByte; c < QtMemoryModel::Characters; ++c)
            memoryView_->resizeColumnToContents(c);
        // The bar is set last, since making a cell current may scroll the view.
        if (growing_) {
            // The rows read above the ones shown push them down: they stay where they were.
            growing_ = false;
            const std::uint64_t top = s.memoryAddress();
            // If the top went from 0x1000 to 0x0F00, 256 / 16 = 16 rows were added above and the
            // bar moves on by 16. Growth downwards leaves the top alone and gives 0. The
            // comparison also keeps the unsigned subtraction from wrapping.
            const int above = top < memoryTop_ ? int((memoryTop_ - top) / QtMemoryModel::BytesPerRow) : 0;
            bar->setValue(at + above);
        } else {
            bar->setValue(at);
        }
    }
    if (what & ChangedStack)
        stack_->refresh();
    if (what & ChangedFrames)
        frames_->refresh();
    if (what & (ChangedStack | ChangedFrames)) {
        stackView_->resizeColumnToContents(QtStackModel::Mark);
        stackView_->resizeColumnToContents(QtStackModel::Address);
        stackView_->resizeColumnToContents(QtStackModel::Value);
        framesView_->resizeColumnToContents(QtFramesModel::Level);
        framesView_->resizeColumnToContents(QtFramesModel::Function);
    }
    if (what & ChangedWatches) {
        watches_->refresh();
        watchesView_->resizeColumnToContents(QtWatchesModel::Expression);
        watchesView_->resizeColumnToContents(QtWatchesModel::Address);
    }
    if (what & ChangedDisassembly) {
        disassembly_->refresh();
        // A source line takes the whole row.
        disassemblyView_->clearSpans();
        // Spans belong to the view and go by row number, so the old ones are cleared before new
        // ones are set. Otherwise an instruction that lands on a former source row would be
        // covered by its first cell.
        for (int row = 0; row < disassembly_->rowCount(); ++row)
            if (disassembly_->isSourceRow(row))
                disassemblyView_->setSpan(row, 0, 1, QtDisassemblyModel::ColumnCount);
        disassemblyView_->resizeColumnToContents(QtDisassemblyModel::Address);
        disassemblyView_->resizeColumnToContents(QtDisassemblyModel::Bytes);
        // Without an instruction at the program counter the row is -1 and the view stays where it
        // is.
        if (disassembly_->currentRow() >= 0)
            disassemblyView_->scrollTo(disassembly_->index(disassembly_->currentRow(), 0),
                                       QAbstractItemView::PositionAtCenter);
    }
}

void QtDebugPanels::appendProgramOutput(const QByteArray& bytes)
{
    // The length is passed along, so zero bytes in the output do not end it early. The string_view
    // only borrows the bytes, which are sure to last no longer than this call.
    program_->appendOutput(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

} // namespace vt
