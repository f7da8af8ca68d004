/*
 * Lists plain key presses with their codes while the window is visible and the application active.
 * An event filter on the application object takes each such key before its receiver, turns a press
 * into a virtual-key code, and addKey puts the matching line into the model behind the table. The
 * show, hide and application-state handlers and the destructor all go through setCapture, whose
 * flag keeps the filter installed at most once.
 */
#include "utilities/TfrmScanCode.h"

#include "utilities/ScanCodeTable.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <vector>

namespace vt {

// The mapping reads Qt's key codes by value.
static_assert(toolkit_key::Escape == Qt::Key_Escape && toolkit_key::Tab == Qt::Key_Tab
              && toolkit_key::Backspace == Qt::Key_Backspace && toolkit_key::Return == Qt::Key_Return
              && toolkit_key::Enter == Qt::Key_Enter && toolkit_key::Insert == Qt::Key_Insert
              && toolkit_key::Delete == Qt::Key_Delete && toolkit_key::Pause == Qt::Key_Pause
              && toolkit_key::Print == Qt::Key_Print && toolkit_key::Clear == Qt::Key_Clear
              && toolkit_key::Home == Qt::Key_Home && toolkit_key::End == Qt::Key_End
              && toolkit_key::Left == Qt::Key_Left && toolkit_key::Up == Qt::Key_Up
              && toolkit_key::Right == Qt::Key_Right && toolkit_key::Down == Qt::Key_Down
              && toolkit_key::PageUp == Qt::Key_PageUp && toolkit_key::PageDown == Qt::Key_PageDown
              && toolkit_key::Shift == Qt::Key_Shift && toolkit_key::Control == Qt::Key_Control
              && toolkit_key::Meta == Qt::Key_Meta && toolkit_key::Alt == Qt::Key_Alt
              && toolkit_key::CapsLock == Qt::Key_CapsLock && toolkit_key::NumLock == Qt::Key_NumLock
              && toolkit_key::ScrollLock == Qt::Key_ScrollLock && toolkit_key::F1 == Qt::Key_F1
              && toolkit_key::F1 + 23 == Qt::Key_F24 && toolkit_key::SuperLeft == Qt::Key_Super_L
              && toolkit_key::SuperRight == Qt::Key_Super_R && toolkit_key::Menu == Qt::Key_Menu
              && toolkit_key::AltGr == Qt::Key_AltGr && 'A' == Qt::Key_A && '0' == Qt::Key_0
              && ';' == Qt::Key_Semicolon && '`' == Qt::Key_QuoteLeft && ' ' == Qt::Key_Space);

// The lines, newest first; kept in the order they came, so a new line costs the same however
// long the list has grown.
class ScanCodeModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The table is flat: a valid parent is a cell, and cells have no children. The same holds for
    // the columns.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(lines_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        // The two number columns are right-aligned; the key name keeps the view's default.
        if (role == Qt::TextAlignmentRole)
            return index.column() == 0 ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        // Row 0 is the last element of the vector. With five lines, row 0 reads element 4 and row
        // 4 reads element 0.
        const ScanCodeLine& line = lines_[lines_.size() - 1 - std::size_t(index.row())];
        const std::string& text = index.column() == 0 ? line.key : index.column() == 1 ? line.dec : line.hex;
        return QString::fromStdString(text);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 3)
            return captions_[section];
        // Vertical headers and other roles, such as font or alignment, get Qt's defaults.
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    // The column captions can be replaced (by the language layer).
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 3)
            return false;
        captions_[section] = value.toString();
        // Views repaint a header only when told of the change; without the signal the old caption
        // would stay on screen.
        emit headerDataChanged(orientation, section, section);
        return true;
    }

    void prepend(ScanCodeLine line)
    {
        // The view is told of a new row 0 although the line goes to the end of the vector, because
        // data reads it backwards. The insertion has to stand between the two calls, or the view
        // and its selection would lose step with the rows.
        beginInsertRows({}, 0, 0);
        lines_.push_back(std::move(line));
        endInsertRows();
    }

private:
    std::vector<ScanCodeLine> lines_;
    QString captions_[3] = {QStringLiteral("Key"), QStringLiteral("Dec"), QStringLiteral("Hex")};
};

namespace {

// A modifier key carries its own modifier in its events; that one does not count.
Qt::KeyboardModifiers ownModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: return Qt::MetaModifier;
    // Windows-style AltGr may also arrive as Ctrl+Alt; in this mapping the key only answers for
    // the group switch.
    case Qt::Key_AltGr: return Qt::GroupSwitchModifier;
    default: return {};
    }
}

// Keys pressed together with Shift, Ctrl, Alt, AltGr (Ctrl+Alt to Windows) or the logo key go
// their ordinary way.
bool caught(const QKeyEvent& key)
{
    // Shift pressed alone carries ShiftModifier, which its own entry removes, so nothing is held
    // and the key is caught. With Ctrl+A, Ctrl remains and the key passes. KeypadModifier is not
    // in the mask, so keypad keys count as plain.
    const Qt::KeyboardModifiers held = key.modifiers()
                                       & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier
                                          | Qt::GroupSwitchModifier)
                                       & ~ownModifier(key.key());
    return !held;
}

} // namespace

TfrmScanCode::TfrmScanCode(DialogServices services, QWidget* parent)
    : TfrmDialog(std::move(services), std::nullopt, parent)
{
    setObjectName("frmScanCode");
    setWindowFlag(Qt::Tool);
    setWindowTitle(QStringLiteral("Scan Codes"));
    setSizeGripEnabled(true);

    model_ = new ScanCodeModel(this);
    CodeList_ = new QTableView(this);
    CodeList_->setObjectName("CodeList");
    CodeList_->setModel(model_);
    CodeList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CodeList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    CodeList_->setSelectionMode(QAbstractItemView::SingleSelection);
    CodeList_->setShowGrid(true);
    // The keyboard belongs to the capture: the list takes no focus, so no row becomes current
    // by itself and moves down as lines come in.
    CodeList_->setFocusPolicy(Qt::NoFocus);
    CodeList_->setWordWrap(false);
    CodeList_->verticalHeader()->hide();
    CodeList_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have one fixed height taken from the font, so adding a line needs no measuring of
    // contents.
    CodeList_->verticalHeader()->setDefaultSectionSize(CodeList_->fontMetrics().height() + 4);
    CodeList_->horizontalHeader()->setStretchLastSection(true);
    CodeList_->setColumnWidth(0, 100);
    CodeList_->setColumnWidth(1, 100);

    auto* btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName("btnOk");
    btnOk->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CodeList_);
    layout->addLayout(buttons);
    resize(380, 320);

    // The window may stay open while the user works in another program; capture stops then and
    // resumes on return. The visibility test keeps a hidden window from starting to swallow keys.
    // Passing this as context ends the connection with the window.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (isVisible())
            setCapture(state == Qt::ApplicationActive);
    });
}

// The filter must go while this object is still whole: once the base destructors run, a hide no
// longer reaches the hideEvent of this class.
TfrmScanCode::~TfrmScanCode() { setCapture(false); }

void TfrmScanCode::showEvent(QShowEvent* event)
{
    TfrmDialog::showEvent(event);
    // The window can be shown while another program is active. Capture then waits for the state
    // change connected in the constructor.
    setCapture(QGuiApplication::applicationState() == Qt::ApplicationActive);
}

void TfrmScanCode::hideEvent(QHideEvent* event)
{
    setCapture(false);
    QDialog::hideEvent(event);
}

void TfrmScanCode::setCapture(bool on)
{
    // Show, hide and state changes may repeat the same request. The early return makes repeats
    // harmless, so callers need not know the current state.
    if (on == capturing_)
        return;
    capturing_ = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void TfrmScanCode::addKey(int virtualKey)
{
    // A code without a line adds nothing here, yet eventFilter has already taken the key, so it
    // still does nothing elsewhere.
    if (auto line = ScanCodeLineFor(virtualKey))
        model_->prepend(std::move(*line));
}

bool TfrmScanCode::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // These three types all arrive as QKeyEvent, which makes the cast below valid.
    // ShortcutOverride is among them because Qt sends it ahead of a press to ask whether a
    // shortcut may take the key.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (!caught(*key))
        return QDialog::eventFilter(watched, event);
    // Taken here: no shortcut, no control and no other window sees the key.
    event->accept();
    // Only the press adds a line; the override before it and the release after it are swallowed
    // silently. The keypad flag goes along because Qt gives a keypad digit the same key code as
    // the one in the top row.
    if (type == QEvent::KeyPress)
        addKey(VirtualKeyOf({key->key(), key->modifiers().testFlag(Qt::KeypadModifier), key->nativeScanCode()}));
    // Ends delivery here, so the press is not passed on to further objects and listed again.
    return true;
}

} // namespace vt
