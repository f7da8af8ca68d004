#include "document/QtCodeEditor.h"

#include "document/ScreenColumn.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexercustom.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <climits>
#include <new>

namespace vt {

namespace {

constexpr int kNumberMargin = 0;
constexpr int kBookmarkMargin = 1;
constexpr int kMinLineDigits = 3;
// Bytes styled ahead in one turn of the event loop: about a millisecond of work.
constexpr long kStyleAheadSlice = 128 * 1024;

QPixmap bookmarkImage(int digit)
{
    QPixmap image(14, 14);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0, 64, 128));
    p.setBrush(QColor(40, 110, 200));
    p.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 3, 3);
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, QString::number(digit));
    return image;
}

// Keys of the editor component that the menus own.
void releaseMenuKeys(QsciCommandSet* commands)
{
    for (const Qt::Key k : {Qt::Key_D, Qt::Key_Delete, Qt::Key_Slash, Qt::Key_Backslash}) {
        const int key = QKeyCombination(Qt::ControlModifier, k).toCombined();
        if (QsciCommand* command = commands->boundTo(key)) {
            if (command->key() == key)
                command->setKey(0);
            if (command->alternateKey() == key)
                command->setAlternateKey(0);
        }
    }
}

} // namespace

QtCodeEditor::QtCodeEditor(QWidget* parent) : QsciScintilla(parent)
{
    setObjectName("reCode");
    // The document is bytes in a single-byte code page.
    setUtf8(false);
    setCodePage(codePageTable(CodePage::Windows1251));
    setPaper(Qt::white);
    setEolMode(EolWindows);

    setMarginType(kNumberMargin, NumberMargin);
    setMarginMarkerMask(kNumberMargin, 0);
    setMarginType(kBookmarkMargin, SymbolMargin);
    setMarginWidth(kBookmarkMargin, 16);
    setMarginMarkerMask(kBookmarkMargin, (1 << kBookmarks) - 1);
    for (int n = 0; n < kBookmarks; ++n)
        markerDefine(bookmarkImage(n), n);
    bookmarkHandle_.fill(-1);
    updateLineNumberWidth();

    setAutoIndent(true);
    // Tab inserts a tab character; Backspace in the indentation goes back one level.
    setIndentationsUseTabs(true);
    setTabIndents(false);
    setBackspaceUnindents(true);
    // The caret may stand past the end of a line.
    sci(SCI_SETVIRTUALSPACEOPTIONS, SCVS_RECTANGULARSELECTION | SCVS_USERACCESSIBLE);
    setCaretLineBackgroundColor(QColor(192, 220, 192));  // clMoneyGreen
    sci(SCI_SETCARETLINEVISIBLEALWAYS, 1);
    releaseMenuKeys(standardCommands());
    // Scroll hint: while the scroll box is dragged, the line that will stand at the top.
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int value) {
        QToolTip::showText(QCursor::pos(), tr("Top Line: %1").arg(value + 1), verticalScrollBar());
    });
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [] { QToolTip::hideText(); });

    // The component's insert and delete notifications make its accessibility support count
    // the characters from the start of the text on every edit, assistive tool or not: 24 ms
    // per keystroke at the end of a 4 MB text. Only the notifications that come before a
    // change are asked for; the change itself is reported once it is done (end of the key,
    // or the next turn of the event loop for edits from menus, the mouse or code).
    sci(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int, int, int, int, int, int, int) {
                if (!(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)))
                    return;
                ++edits_;
                styleAhead_.stop();
                if (!trimming_)
                    editedLine_ = int(sci(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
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

void QtCodeEditor::styleAheadSlice()
{
    auto* custom = qobject_cast<QsciLexerCustom*>(lexer());
    const long styled = sci(SCI_GETENDSTYLED);
    const long length = sci(SCI_GETLENGTH);
    if (!custom || styled >= length)
        return;
    custom->styleText(int(styled), int(std::min(length, styled + kStyleAheadSlice)));
    // A lexer that styled nothing would have the timer spin.
    if (sci(SCI_GETENDSTYLED) > styled)
        styleAhead_.start();
}

long QtCodeEditor::sci(unsigned int message, unsigned long wParam, long lParam) const
{
    return SendScintilla(message, wParam, lParam);
}

// ---- Document ----------------------------------------------------------------

std::string QtCodeEditor::documentText() const
{
    const long length = sci(SCI_GETLENGTH);
    std::string bytes(static_cast<std::size_t>(length) + 1, '\0');
    SendScintilla(SCI_GETTEXT, static_cast<unsigned long>(length + 1), bytes.data());
    bytes.resize(static_cast<std::size_t>(length));
    return bytes;
}

std::string_view QtCodeEditor::documentView() const
{
    const long length = sci(SCI_GETLENGTH);
    const auto* text = reinterpret_cast<const char*>(sci(SCI_GETCHARACTERPOINTER));
    return text ? std::string_view(text, static_cast<std::size_t>(length)) : std::string_view();
}

void QtCodeEditor::gotoLine(int line)
{
    const int last = std::max(0, lineCount() - 1);
    setCursorPosition(std::clamp(line - 1, 0, last), 0);
    sci(SCI_CHOOSECARETX);
    ensureCursorVisible();
}

void QtCodeEditor::gotoLineKeepColumn(int line)
{
    const long column = sci(SCI_GETCOLUMN, static_cast<unsigned long>(sci(SCI_GETCURRENTPOS)));
    const int last = std::max(0, lineCount() - 1);
    const long target = sci(SCI_FINDCOLUMN, static_cast<unsigned long>(std::clamp(line - 1, 0, last)), column);
    sci(SCI_GOTOPOS, static_cast<unsigned long>(target));
    sci(SCI_CHOOSECARETX);
    ensureCursorVisible();
}

bool QtCodeEditor::documentEmpty() const { return sci(SCI_GETLENGTH) == 0; }

void QtCodeEditor::replaceDocument(const std::string& bytes)
{
    {
        const QSignalBlocker quiet(this);
        // The component does not survive running short of memory halfway through taking a
        // text. A block as large as what it will need (the bytes and a style byte for each)
        // is asked for first and given back at once, so that a shortage shows before the old
        // text is touched. (Called as a function, the allocation cannot be optimised away as
        // a new-expression could.) The old text is kept until the new one is in.
        ::operator delete(::operator new(2 * bytes.size() + 1));
        const std::string previous = documentText();
        const bool wasModified = documentModified();
        if (!loadText(bytes)) {
            loadText(previous);
            sci(SCI_EMPTYUNDOBUFFER);
            setDocumentModified(wasModified);
            throw std::bad_alloc();
        }
        sci(SCI_EMPTYUNDOBUFFER);
    }
    ++edits_;
    editedLine_ = -1;
    changePending_ = false;
    updateLineNumberWidth();
    styleAhead_.start();
}

// Puts bytes in place of the text; false when the component could not hold them.
bool QtCodeEditor::loadText(const std::string& bytes)
{
    sci(SCI_SETSTATUS, SC_STATUS_OK);
    sci(SCI_CLEARALL);
    // The caret goes home while the text is empty. Placed after the text is in, it would lay
    // out a first line that is not styled yet, cut into pieces no cache knows: seconds on a
    // line of megabytes.
    sci(SCI_GOTOPOS, 0);
    sci(SCI_CHOOSECARETX);
    sci(SCI_SETXOFFSET, 0);
    if (bytes.empty())
        return true;
    try {
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.data());
    } catch (const std::bad_alloc&) {
        return false;
    }
    // A window not laid out yet has room for no line, and the component then scrolls the caret's
    // line "into view" below the top: the first line would be hidden once the window shows.
    sci(SCI_SETFIRSTVISIBLELINE, 0);
    return sci(SCI_GETSTATUS) == SC_STATUS_OK && std::size_t(sci(SCI_GETLENGTH)) == bytes.size();
}

bool QtCodeEditor::documentModified() const { return forcedModified_ || isModified(); }

void QtCodeEditor::setDocumentModified(bool modified)
{
    // The component knows only "unmodified from here on"; a modified flag without an edit
    // (a whole-text conversion) is kept beside it.
    forcedModified_ = modified;
    if (!modified)
        setModified(false);
}

void QtCodeEditor::reportChange()
{
    if (!changePending_)
        return;
    changePending_ = false;
    updateLineNumberWidth();
    emit contentChanged();
}

// ---- Caret -------------------------------------------------------------------

int QtCodeEditor::caretLine() const
{
    return int(sci(SCI_LINEFROMPOSITION, static_cast<unsigned long>(sci(SCI_GETCURRENTPOS)))) + 1;
}

int QtCodeEditor::caretColumn() const
{
    // The status bar asks every 80 ms. The component counts a column character by character
    // from the start of the line, which at the end of a line of megabytes costs a core; so
    // the column is kept until the caret or the text moves, and worked out by skipping the
    // stretches between tabs.
    const long pos = sci(SCI_GETCURRENTPOS);
    const long virtualSpace = sci(SCI_GETSELECTIONNCARETVIRTUALSPACE, static_cast<unsigned long>(sci(SCI_GETMAINSELECTION)));
    const int width = tabWidth();
    if (pos == column_.position && virtualSpace == column_.virtualSpace && edits_ == column_.edits
        && width == column_.tabWidth)
        return column_.column;
    long column = 0;
    if (isUtf8()) {
        column = sci(SCI_GETCOLUMN, static_cast<unsigned long>(pos));
    } else {
        const long start = sci(SCI_POSITIONFROMLINE, static_cast<unsigned long>(sci(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos))));
        // Ending where an edit left the gap of the component's buffer, the range needs no move.
        const auto* text = reinterpret_cast<const char*>(sci(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), pos - start));
        column = text ? long(ScreenColumn(std::string_view(text, std::size_t(pos - start)), width))
                      : sci(SCI_GETCOLUMN, static_cast<unsigned long>(pos));
    }
    column_ = {pos, virtualSpace, edits_, width, int(std::min<long>(column + virtualSpace + 1, INT_MAX))};
    return column_.column;
}

int QtCodeEditor::lineCount() const { return int(sci(SCI_GETLINECOUNT)); }

bool QtCodeEditor::overwriteMode() const { return sci(SCI_GETOVERTYPE) != 0; }

void QtCodeEditor::updateLineNumberWidth()
{
    int digits = kMinLineDigits;
    for (int n = lineCount(); n >= 1000; n /= 10)
        ++digits;
    if (digits == lineNumberDigits_)
        return;
    lineNumberDigits_ = digits;
    setMarginWidth(kNumberMargin, QString(digits + 1, QLatin1Char('9')));
}

// ---- Bookmarks -----------------------------------------------------------------

bool QtCodeEditor::hasBookmark(int n) const
{
    if (n < 0 || n >= kBookmarks || bookmarkHandle_[std::size_t(n)] < 0)
        return false;
    return sci(SCI_MARKERLINEFROMHANDLE, static_cast<unsigned long>(bookmarkHandle_[std::size_t(n)])) >= 0;
}

void QtCodeEditor::setBookmark(int n)
{
    if (n < 0 || n >= kBookmarks)
        return;
    removeBookmark(n);
    int line = 0;
    int index = 0;
    getCursorPosition(&line, &index);
    bookmarkHandle_[std::size_t(n)] = markerAdd(line, n);
    bookmarkColumn_[std::size_t(n)] = index;
}

void QtCodeEditor::removeBookmark(int n)
{
    if (n < 0 || n >= kBookmarks || bookmarkHandle_[std::size_t(n)] < 0)
        return;
    markerDeleteHandle(bookmarkHandle_[std::size_t(n)]);
    bookmarkHandle_[std::size_t(n)] = -1;
}

bool QtCodeEditor::gotoBookmark(int n)
{
    if (!hasBookmark(n))
        return false;
    const int line = int(sci(SCI_MARKERLINEFROMHANDLE, static_cast<unsigned long>(bookmarkHandle_[std::size_t(n)])));
    const int length = int(sci(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)) - sci(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
    setCursorPosition(line, std::min(bookmarkColumn_[std::size_t(n)], length));
    sci(SCI_CHOOSECARETX);
    ensureCursorVisible();
    return true;
}

// ---- Highlight and keys ---------------------------------------------------------

void QtCodeEditor::setActiveLineHighlight(bool on)
{
    if (on == activeLine_)
        return;
    activeLine_ = on;
    setCaretLineVisible(on);
}

void QtCodeEditor::keyPressEvent(QKeyEvent* event)
{
    emit keyDown();
    setActiveLineHighlight(false);
    handleKey(event);
    reportChange();
    trimWhenCaretLeft();
}

void QtCodeEditor::handleKey(QKeyEvent* event)
{
    // Ctrl+F1 is the editor's context help, which has nothing behind it.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::ControlModifier) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier && !hasSelectedText() && smartTab()) {
        event->accept();
        return;
    }
    // Alt with a letter is a menu's access key or a shortcut, never text.
    if ((event->modifiers() & Qt::AltModifier) && !(event->modifiers() & Qt::ControlModifier) && !event->text().isEmpty()
        && event->text().at(0).isPrint()) {
        event->ignore();
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() && !unencodable(typed).isEmpty()) {
        if (!confirmLossyInsert || !confirmLossyInsert(unencodable(typed))) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    QsciScintilla::keyPressEvent(event);
}

// ---- Selection shape under the mouse ------------------------------------------------

// The component forgets a selection mode at every click and caret move, and set while nothing
// is selected its lines mode selects the caret's line; so the shape is applied as a drag
// starts.
void QtCodeEditor::setSelectionShape(SelectionShape shape) { shape_ = shape; }

namespace {

// Hands a mouse event to the component's handler; while the left button works in the column
// shape, with Ctrl added: on Linux that is how the component starts a rectangle under the
// mouse. Shift extends a selection as it is, and Ctrl and Alt keep their own meaning.
template <class Handler> void forwardMouse(SelectionShape shape, QMouseEvent* event, Handler handler)
{
    const bool columns = shape == SelectionShape::Columns
                         && (event->button() == Qt::LeftButton || event->buttons() & Qt::LeftButton)
                         && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (!columns) {
        handler(event);
        return;
    }
    QMouseEvent withCtrl(event->type(), event->position(), event->scenePosition(), event->globalPosition(),
                         event->button(), event->buttons(), event->modifiers() | Qt::ControlModifier);
    handler(&withCtrl);
    event->setAccepted(withCtrl.isAccepted());
}

} // namespace

void QtCodeEditor::mousePressEvent(QMouseEvent* event)
{
    setActiveLineHighlight(false);
    // A click starts a stream selection in the component, whatever mode was set before.
    forwardMouse(shape_, event, [this](QMouseEvent* e) { QsciScintilla::mousePressEvent(e); });
    reportChange();
    trimWhenCaretLeft();
}

void QtCodeEditor::mouseMoveEvent(QMouseEvent* event)
{
    // The drag goes on in whole lines from its first move; a plain click selects nothing.
    if (shape_ == SelectionShape::Lines && (event->buttons() & Qt::LeftButton)
        && sci(SCI_GETSELECTIONMODE) == SC_SEL_STREAM)
        applySelectionMode(SC_SEL_LINES);
    forwardMouse(shape_, event, [this](QMouseEvent* e) { QsciScintilla::mouseMoveEvent(e); });
}

void QtCodeEditor::mouseReleaseEvent(QMouseEvent* event)
{
    forwardMouse(shape_, event, [this](QMouseEvent* e) { QsciScintilla::mouseReleaseEvent(e); });
}

// The component's selection type, with plain caret moves. In the lines type every move of a
// drag snaps the selection to whole lines. The component's mode message also toggles "caret
// moves extend the selection" (arrow keys would go on selecting after the drag), so it goes a
// second time when that came on.
void QtCodeEditor::applySelectionMode(long mode)
{
    if (sci(SCI_GETSELECTIONMODE) == mode && !sci(SCI_GETMOVEEXTENDSSELECTION))
        return;
    sci(SCI_SETSELECTIONMODE, static_cast<unsigned long>(mode));
    if (sci(SCI_GETMOVEEXTENDSSELECTION))
        sci(SCI_SETSELECTIONMODE, static_cast<unsigned long>(mode));
}

// Tab goes to the start of the next word of the line above when there is one past the caret;
// the gap is filled with tabs as far as they reach, then blanks.
bool QtCodeEditor::smartTab()
{
    const int line = caretLine() - 1;
    const int column = caretColumn() - 1;
    int above = line - 1;
    while (above >= 0 && sci(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(above)) == sci(SCI_POSITIONFROMLINE, static_cast<unsigned long>(above)))
        --above;
    if (above < 0)
        return false;
    const long start = sci(SCI_POSITIONFROMLINE, static_cast<unsigned long>(above));
    const long end = sci(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(above));
    int target = -1;
    bool blankBefore = false;
    for (long pos = start; pos < end; ++pos) {
        const char c = char(sci(SCI_GETCHARAT, static_cast<unsigned long>(pos)));
        const bool blank = c == ' ' || c == '\t';
        if (!blank && blankBefore) {
            const int col = int(sci(SCI_GETCOLUMN, static_cast<unsigned long>(pos)));
            if (col > column) {
                target = col;
                break;
            }
        }
        blankBefore = blank;
    }
    if (target < 0)
        return false;
    const int width = std::max(1, tabWidth());
    QByteArray fill;
    int col = column;
    while ((col / width + 1) * width <= target) {
        fill += '\t';
        col = (col / width + 1) * width;
    }
    fill += QByteArray(target - col, ' ');
    // Virtual space first becomes real, so the fill starts where the caret stands.
    sci(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_REPLACESEL, static_cast<unsigned long>(0), fill.constData());
    sci(SCI_ENDUNDOACTION);
    return true;
}

// Blanks at the end of a line that was edited go when the caret leaves the line by a key or
// a click.
void QtCodeEditor::trimWhenCaretLeft()
{
    if (editedLine_ >= 0 && caretLine() - 1 != editedLine_)
        trimEditedLine();
}

void QtCodeEditor::trimEditedLine()
{
    const int line = editedLine_;
    editedLine_ = -1;
    if (line < 0 || line >= lineCount())
        return;
    const long start = sci(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long end = sci(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    long cut = end;
    while (cut > start) {
        const char c = char(sci(SCI_GETCHARAT, static_cast<unsigned long>(cut - 1)));
        if (c != ' ' && c != '\t')
            break;
        --cut;
    }
    if (cut == end)
        return;
    trimming_ = true;
    sci(SCI_DELETERANGE, static_cast<unsigned long>(cut), end - cut);
    trimming_ = false;
}

// ---- Code page -------------------------------------------------------------------

void QtCodeEditor::setCodePage(const CodePageTable& table)
{
    codePage_ = table;
    QString chars(int(table.size()), QChar::ReplacementCharacter);
    for (std::size_t b = 0; b < table.size(); ++b)
        if (table[b] <= 0xFFFF)
            chars[qsizetype(b)] = QChar(char16_t(table[b]));
    setSingleByteTable(chars);
}

QString QtCodeEditor::unencodable(const QString& text) const
{
    // A character the code page holds comes back from its byte unchanged.
    const auto roundTrip = [this](const QString& s) {
        const QByteArray bytes = textAsBytes(s);
        return bytesAsText(bytes.constData(), int(bytes.size()));
    };
    if (roundTrip(text) == text)
        return {};
    QString lost;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, units);
        if (roundTrip(character) != character && !lost.contains(character))
            lost += character;
        i += units;
    }
    return lost;
}

QByteArray QtCodeEditor::fromMimeData(const QMimeData* source, bool& rectangular) const
{
    if (source && source->hasText()) {
        const QString lost = unencodable(source->text());
        if (!lost.isEmpty() && (!confirmLossyInsert || !confirmLossyInsert(lost))) {
            rectangular = false;
            return {};
        }
    }
    return QsciScintilla::fromMimeData(source, rectangular);
}

} // namespace vt
