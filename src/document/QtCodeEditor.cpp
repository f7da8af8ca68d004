#include "document/QtCodeEditor.h"

#include "document/GotoLine.h"
#include "document/QtCodeEditorSurface.h"
#include "document/ScreenColumn.h"
#include "highlight/QtAsmLexer.h"

#include <Qsci/qscilexercustom.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <new>

namespace vt {

namespace {

// Bytes styled ahead in one turn of the event loop: about a millisecond of work.
constexpr long kStyleAheadSlice = 128 * 1024;

// The free room a loaded text gets for typing before the component must grow its blocks.
constexpr std::size_t kTypingRoom = std::size_t(1) << 20;

} // namespace

QtCodeEditor::QtCodeEditor(QWidget* parent) : QWidget(parent), surface_(new Surface(*this))
{
    lexer_ = new QtAsmLexer(this);
    setObjectName("reCode");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface_);
    setFocusProxy(surface_);
    // The window's context menu policy is asked of the editor; the component only reports.
    surface_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(surface_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (contextMenuPolicy() == Qt::CustomContextMenu)
            emit customContextMenuRequested(surface_->mapTo(this, at));
    });
    connect(surface_, &QsciScintilla::cursorPositionChanged, this, &QtCodeEditor::caretMoved);
    connect(surface_, &QsciScintilla::selectionChanged, this, &QtCodeEditor::selectionChanged);
    connect(surface_, &QsciScintillaBase::SCN_PAINTED, this, &QtCodeEditor::painted);

    // The document is bytes in a single-byte code page until a text reads as UTF-8.
    surface_->setUtf8(false);
    setCodePage(codePageTable(CodePage::Windows1251));
    surface_->setPaper(Qt::white);
    setLineBreak(LineEnds::Lf);
    setUpMargins();
    // A jump to a line out of view brings it to the middle of the view (see centreIfHidden):
    // the component's policy for making a line visible, set here once for every jump.
    sci(Sci::SCI_SETVISIBLEPOLICY, 0, 0);
    // The layouts of the lines on the screen are kept, the caret's line in a place of its own:
    // with the component's default (the caret's line alone, in the one place any painted line
    // takes) every repaint of the view pushed it out, and the next blink of the caret laid a
    // long line out again (a quarter of a second for 1 MB).
    sci(Sci::SCI_SETLAYOUTCACHE, Sci::SC_CACHE_PAGE);

    // Auto indent is the editor's own rule (newLine): the component would write the
    // indentation again from tabs and spaces of its own choosing.
    surface_->setAutoIndent(false);
    // Tab inserts a tab character; Backspace in the indentation is the editor's own rule.
    surface_->setIndentationsUseTabs(true);
    surface_->setTabIndents(false);
    surface_->setBackspaceUnindents(false);
    setUpSelection();
    setUpCompletion();

    // The component's insert and delete notifications make its accessibility support count
    // the characters from the start of the text on every edit, assistive tool or not: 24 ms
    // per keystroke at the end of a 4 MB text. Only the notifications that come before a
    // change are asked for; the change itself is reported once it is done (end of the key,
    // or the next turn of the event loop for edits from menus, the mouse or code).
    sci(Sci::SCI_SETMODEVENTMASK, Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE);
    connect(surface_, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
                if (!(type & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)))
                    return;
                ++edits_;
                // The lines the edit changes, for the structure scan: the text is still as it
                // was before the edit.
                const auto lineOf = [this](long pos) { return int(sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos))); };
                const int from = lineOf(position);
                const int to = (type & Sci::SC_MOD_BEFOREDELETE) ? lineOf(long(position) + length) : from;
                changedLines_.note(from, to, lineCount());
                styleAhead_.stop();
                // Undo and Redo put back what the text held; only a line typed in is trimmed
                // (else leaving a line would take away again the blanks Undo gave back).
                if (type & (Sci::SC_PERFORMED_UNDO | Sci::SC_PERFORMED_REDO))
                    editedLine_ = -1;
                else if (!trimming_)
                    editedLine_ = int(sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
                if (!changePending_) {
                    changePending_ = true;
                    QMetaObject::invokeMethod(this, &QtCodeEditor::reportChange, Qt::QueuedConnection);
                }
            });

    // After a load the text below the screen is styled in slices while the program is idle, so
    // a jump far down (Ctrl+End) only paints. An edit ends it: the component then styles what
    // it shows, as without it.
    styleAhead_.setSingleShot(true);
    styleAhead_.setInterval(0);
    connect(&styleAhead_, &QTimer::timeout, this, &QtCodeEditor::styleAheadSlice);
}

QtCodeEditor::~QtCodeEditor() = default;

bool QtCodeEditor::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        // A key the component leaves comes back here on its way to the window: it goes on.
        if (forwarding_)
            break;
        if (event->type() == QEvent::InputMethod && refusesInputMethod(static_cast<QInputMethodEvent*>(event))) {
            event->accept();
            return true;
        }
        forwarding_ = true;
        QCoreApplication::sendEvent(surface_, event);
        forwarding_ = false;
        // Whatever the component left has been offered to the window already.
        event->accept();
        return true;
    default:
        break;
    }
    return QWidget::event(event);
}

void QtCodeEditor::styleAheadSlice()
{
    auto* custom = qobject_cast<QsciLexerCustom*>(surface_->lexer());
    const long styled = sci(Sci::SCI_GETENDSTYLED);
    const long length = sci(Sci::SCI_GETLENGTH);
    if (!custom || styled >= length)
        return;
    custom->styleText(int(styled), int(std::min(length, styled + kStyleAheadSlice)));
    // A lexer that styled nothing would have the timer spin.
    if (sci(Sci::SCI_GETENDSTYLED) > styled)
        styleAhead_.start();
}

bool QtCodeEditor::styledToEnd() const { return sci(Sci::SCI_GETENDSTYLED) >= sci(Sci::SCI_GETLENGTH); }

long QtCodeEditor::sci(unsigned int message, unsigned long wParam, long lParam) const
{
    return surface_->SendScintilla(message, wParam, lParam);
}

// ---- Document ----------------------------------------------------------------

std::string QtCodeEditor::documentText() const
{
    // A range is copied in at most two pieces (SCI_GETTEXT asks for every character on its
    // own: 40 ms more for 50 MB), and the component's gap stays where the edits are.
    const long length = sci(Sci::SCI_GETLENGTH);
    std::string bytes(static_cast<std::size_t>(length) + 1, '\0');
    surface_->SendScintilla(Sci::SCI_GETTEXTRANGE, 0L, length, bytes.data());
    bytes.resize(static_cast<std::size_t>(length));
    return bytes;
}

std::string_view QtCodeEditor::documentView() const
{
    const long length = sci(Sci::SCI_GETLENGTH);
    const auto* text = reinterpret_cast<const char*>(sci(Sci::SCI_GETCHARACTERPOINTER));
    return text ? std::string_view(text, static_cast<std::size_t>(length)) : std::string_view();
}

QString QtCodeEditor::text() const { return surface_->text(); }

QString QtCodeEditor::lineText(int line) const { return surface_->text(line); }

std::string_view QtCodeEditor::lineRangeBytes(int first, int count) const
{
    const long start = sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(first));
    const long end = sci(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(first + count - 1));
    if (start < 0 || end < start)
        return {};
    const auto* text = reinterpret_cast<const char*>(sci(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
    return text ? std::string_view(text, std::size_t(end - start)) : std::string_view();
}

// A line's bytes (from 0), line break excluded; valid until the next change.
std::string_view QtCodeEditor::lineBytes(int line) const { return lineRangeBytes(line, 1); }

bool QtCodeEditor::documentEmpty() const { return sci(Sci::SCI_GETLENGTH) == 0; }

void QtCodeEditor::replaceDocument(const std::string& bytes) { replaceDocument(bytes, SourceTextForm(bytes)); }

void QtCodeEditor::replaceDocument(const std::string& bytes, TextForm form)
{
    // A debugging session ends first: its read-only text would refuse the new one.
    emit replacingDocument();
    closeCompletions();
    const TextForm previousForm = textForm();
    // The component does not survive running short of memory halfway through taking a text.
    // A block as large as what it will need (the bytes and a style byte for each, with the
    // room for typing) is asked for first and given back at once, so that a shortage shows
    // before the old text is touched. (Called as a function, the allocation cannot be
    // optimised away as a new-expression could.) The old text is kept until the new one is in.
    ::operator delete(::operator new(2 * (bytes.size() + kTypingRoom)));
    // Marks belong to the text they were made for.
    emit marksOutdated();
    {
        const QSignalBlocker quiet(this);
        const QSignalBlocker quietSurface(surface_);
        const std::string previous = documentText();
        const bool wasModified = documentModified();
        if (!loadText(bytes, form)) {
            loadText(previous, previousForm);
            sci(Sci::SCI_EMPTYUNDOBUFFER);
            setDocumentModified(wasModified);
            throw std::bad_alloc();
        }
        sci(Sci::SCI_EMPTYUNDOBUFFER);
    }
    ++edits_;
    editedLine_ = -1;
    changePending_ = false;
    changedLines_.noteWhole();
    updateLineNumberWidth();
    styleAhead_.start();
    if (textForm() != previousForm)
        emit textFormChanged();
}

// Puts bytes in place of the text; false when the component could not hold them.
bool QtCodeEditor::loadText(const std::string& bytes, TextForm form)
{
    sci(Sci::SCI_SETSTATUS, Sci::SC_STATUS_OK);
    sci(Sci::SCI_CLEARALL);
    // Switched while the text is empty, so nothing is laid out twice.
    surface_->setUtf8(form == TextForm::Utf8);
    // The caret goes home while the text is empty. Placed after the text is in, it would lay
    // out a first line that is not styled yet, cut into pieces no cache knows: seconds on a
    // line of megabytes.
    sci(Sci::SCI_GOTOPOS, 0);
    sci(Sci::SCI_CHOOSECARETX);
    sci(Sci::SCI_SETXOFFSET, 0);
    if (bytes.empty())
        return true;
    // The text goes in as one piece that is no undo step (the undo history is emptied after a
    // load anyway): recorded, it would be a second copy of the whole text for a moment.
    struct UndoPaused {
        const QtCodeEditor& editor;
        explicit UndoPaused(const QtCodeEditor& e) : editor(e) { editor.sci(Sci::SCI_SETUNDOCOLLECTION, 0); }
        ~UndoPaused() { editor.sci(Sci::SCI_SETUNDOCOLLECTION, 1); }
    } undoPaused(*this);
    try {
        // Room for typing behind the text. The component would leave none, and the key that
        // finds no room has the text and its styles copied into larger blocks: 50 ms at the
        // end of 50 MB.
        sci(Sci::SCI_ALLOCATE, static_cast<unsigned long>(bytes.size() + kTypingRoom));
        surface_->SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.data());
    } catch (const std::bad_alloc&) {
        return false;
    }
    // A window not laid out yet has room for no line, and the component then scrolls the caret's
    // line "into view" below the top: the first line would be hidden once the window shows.
    sci(Sci::SCI_SETFIRSTVISIBLELINE, 0);
    return sci(Sci::SCI_GETSTATUS) == Sci::SC_STATUS_OK && std::size_t(sci(Sci::SCI_GETLENGTH)) == bytes.size();
}

bool QtCodeEditor::documentModified() const { return forcedModified_ || surface_->isModified(); }

void QtCodeEditor::setDocumentModified(bool modified)
{
    // The component knows only "unmodified from here on"; a modified flag without an edit
    // (a whole-text conversion) is kept beside it.
    forcedModified_ = modified;
    if (!modified)
        surface_->setModified(false);
}

void QtCodeEditor::setLineBreak(LineEnds ends)
{
    // Pasted and dropped text takes the same break (the component's paste conversion is on).
    surface_->setEolMode(ends == LineEnds::CrLf ? QsciScintilla::EolWindows
                         : ends == LineEnds::Cr ? QsciScintilla::EolMac
                                                : QsciScintilla::EolUnix);
}

LineEnds QtCodeEditor::lineBreak() const
{
    switch (surface_->eolMode()) {
    case QsciScintilla::EolWindows: return LineEnds::CrLf;
    case QsciScintilla::EolMac: return LineEnds::Cr;
    case QsciScintilla::EolUnix: break;
    }
    return LineEnds::Lf;
}

std::string_view QtCodeEditor::lineBreakBytes() const
{
    switch (lineBreak()) {
    case LineEnds::CrLf: return "\r\n";
    case LineEnds::Cr: return "\r";
    case LineEnds::Lf: break;
    }
    return "\n";
}

void QtCodeEditor::reportChange()
{
    if (!changePending_)
        return;
    changePending_ = false;
    updateLineNumberWidth();
    emit contentChanged();
}

void QtCodeEditor::insert(const QString& text) { surface_->insert(text); }

void QtCodeEditor::replaceSelection(const QString& text) { surface_->replaceSelectedText(text); }

// ---- Caret -------------------------------------------------------------------

void QtCodeEditor::centreIfHidden(int line)
{
    // Without a slop the policy centres a line that is outside the view, or only partly in it
    // at the bottom edge, and leaves a line in view where it is.
    sci(Sci::SCI_ENSUREVISIBLEENFORCEPOLICY, static_cast<unsigned long>(line));
}

void QtCodeEditor::gotoLine(int line, int index)
{
    const int at = std::clamp(line - 1, 0, std::max(0, lineCount() - 1));
    const int length = int(sci(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(at))
                           - sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(at)));
    centreIfHidden(at);
    surface_->setCursorPosition(at, std::clamp(index, 0, length));
    sci(Sci::SCI_CHOOSECARETX);
    surface_->ensureCursorVisible();
}

void QtCodeEditor::gotoLineKeepColumn(int line)
{
    // The column as the status bar shows it, past the end of the line included: the caret
    // may stand there on the new line too.
    const int column = caretColumn();
    const int last = std::max(0, lineCount() - 1);
    centreIfHidden(std::clamp(line - 1, 0, last));
    gotoLineTarget().moveCaret(line, column);
}

int QtCodeEditor::caretLine() const
{
    return int(sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(sci(Sci::SCI_GETCURRENTPOS)))) + 1;
}

int QtCodeEditor::caretColumn() const
{
    // The status bar asks every 80 ms. The component counts a column character by character
    // from the start of the line, which at the end of a line of megabytes costs a core; so
    // the column is kept until the caret or the text moves, and worked out by skipping the
    // stretches between tabs.
    const long pos = sci(Sci::SCI_GETCURRENTPOS);
    const long virtualSpace = sci(Sci::SCI_GETSELECTIONNCARETVIRTUALSPACE, static_cast<unsigned long>(sci(Sci::SCI_GETMAINSELECTION)));
    const int width = tabWidth();
    if (pos == column_.position && virtualSpace == column_.virtualSpace && edits_ == column_.edits
        && width == column_.tabWidth)
        return column_.column;
    // Ending at the caret, where an edit left the gap of the component's buffer, the line's
    // bytes need no move.
    const long column = surface_->isUtf8() ? sci(Sci::SCI_GETCOLUMN, static_cast<unsigned long>(pos))
                                           : long(ScreenColumn(lineToCaret(), width));
    column_ = {pos, virtualSpace, edits_, width, int(std::min<long>(column + virtualSpace + 1, INT_MAX))};
    return column_.column;
}

int QtCodeEditor::lineCount() const { return int(sci(Sci::SCI_GETLINECOUNT)); }

bool QtCodeEditor::overwriteMode() const { return sci(Sci::SCI_GETOVERTYPE) != 0; }

QtCodeEditor::LineIndex QtCodeEditor::cursorPosition() const
{
    LineIndex place;
    surface_->getCursorPosition(&place.line, &place.index);
    return place;
}

void QtCodeEditor::setCursorPosition(int line, int index) { surface_->setCursorPosition(line, index); }

long QtCodeEditor::position(int line, int index) const { return surface_->positionFromLineIndex(line, index); }

int QtCodeEditor::firstVisibleLine() const { return int(sci(Sci::SCI_GETFIRSTVISIBLELINE)); }

} // namespace vt
