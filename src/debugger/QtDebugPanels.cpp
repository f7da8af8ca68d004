#include "debugger/QtDebugPanels.h"

#include "debugger/QtDebugger.h"
#include "localisation/MessageTexts.h"
#include "platform/qt/QtPlainText.h"
#include "ui/QtProgramPanel.h"

#include <QDockWidget>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QResizeEvent>
#include <QTableView>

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
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setMinimumWidth(0);
    }

    void setAnswer(const QString& answer)
    {
        answer_ = answer;
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        if (event->size().width() != event->oldSize().width())
            fit();
    }

private:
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
    d->setObjectName(name);
    d->setWidget(content);
    d->setAllowedAreas(Qt::AllDockWidgetAreas);
    window.addDockWidget(area, d);
    d->hide();
    return d;
}

QLabel* label(const char* name, const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    l->setBuddy(buddy);
    return l;
}

QTableView* table(QAbstractItemModel* model, const char* name)
{
    auto* view = new QTableView;
    view->setObjectName(name);
    view->setModel(model);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

} // namespace

QtDebugPanels::QtDebugPanels(QMainWindow& window, QtDebugger& debugger, const MessageTexts& texts)
    : QObject(&window), window_(window), debugger_(debugger), texts_(texts)
{
    registers_ = new QtRegistersModel(debugger.session(), texts, this);
    memory_ = new QtMemoryModel(debugger.session(), texts, this);

    registerView_ = table(registers_, "tvRegisters");
    docks_.push_back(dock(window, "dkRegisters", tr("Registers"), registerView_, Qt::RightDockWidgetArea));

    auto* memoryPanel = new QWidget;
    auto* grid = new QGridLayout(memoryPanel);
    grid->setContentsMargins(2, 2, 2, 2);
    address_ = new QLineEdit;
    address_->setObjectName("edMemoryAddress");
    memoryError_ = new AnswerLabel("lblMemoryError");
    memoryView_ = table(memory_, "tvMemory");
    expression_ = new QLineEdit;
    expression_->setObjectName("edExpression");
    value_ = new AnswerLabel("lblExpressionValue");
    value_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    grid->addWidget(label("lblMemoryAddress", tr("Memory at:"), address_), 0, 0);
    grid->addWidget(address_, 0, 1);
    grid->addWidget(memoryError_, 0, 2);
    grid->addWidget(memoryView_, 1, 0, 1, 3);
    grid->addWidget(label("lblExpression", tr("Expression:"), expression_), 2, 0);
    grid->addWidget(expression_, 2, 1);
    grid->addWidget(value_, 2, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    docks_.push_back(dock(window, "dkMemory", tr("Memory"), memoryPanel, Qt::BottomDockWidgetArea));

    program_ = new QtProgramPanel;
    docks_.push_back(dock(window, "dkProgram", tr("Program"), program_, Qt::BottomDockWidgetArea));
    window.tabifyDockWidget(docks_[1], docks_[2]);

    connect(address_, &QLineEdit::returnPressed, this,
            [this] { debugger_.setMemoryAddress(address_->text().trimmed().toStdString()); });
    connect(expression_, &QLineEdit::returnPressed, this,
            [this] { debugger_.evaluate(expression_->text().trimmed().toStdString()); });
    connect(program_, &QtProgramPanel::inputLine, this, [this](const QByteArray& line) { debugger_.sendInput(line); });
}

QLabel* QtDebugPanels::expressionValue() const { return value_; }

void QtDebugPanels::clearProgramOutput() { program_->clear(); }

void QtDebugPanels::refresh(unsigned what)
{
    const DebugSession& s = debugger_.session();
    if (what & ChangedRegisters) {
        registers_->refresh();
        registerView_->resizeColumnToContents(QtRegistersModel::Name);
        registerView_->resizeColumnToContents(QtRegistersModel::Hex);
    }
    if (what & ChangedMemory) {
        memory_->refresh();
        memoryError_->setAnswer(QString::fromStdString(s.memoryError()));
        memoryView_->resizeColumnToContents(QtMemoryModel::Address);
        memoryView_->resizeColumnToContents(QtMemoryModel::Bytes);
    }
    if (what & ChangedExpression) {
        value_->setAnswer(QString::fromStdString(s.expressionValue()));
        value_->setStyleSheet(s.expressionFailed() ? "color: #b00000" : "");
    }
}

void QtDebugPanels::appendProgramOutput(const QByteArray& bytes)
{
    program_->appendOutput(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

} // namespace vt
