#pragma once
// The editor of the main window. It holds the editor component and its highlighter and is the
// only class that speaks to them, so the rest of the program speaks in text, lines, carets,
// selections and highlight schemes. Features that mark lines (bookmarks, the build's marks, breakpoints)
// are clients of its marks. Its code is spread over QtCodeEditor*.cpp by subject.

#include "document/ChangedLines.h"
#include "document/EditorPort.h"
#include "ui/MarkTable.h"
#include "document/SourceFile.h"
#include "document/TxtWork.h"
#include "platform/CodePage.h"

#include <QFont>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class QScrollBar;
class QKeyEvent;
class QInputMethodEvent;
class QMimeData;
class QMouseEvent;
class QPainter;
class QPixmap;

namespace vt {

class GotoLineTarget;
class LineBuffer;
class QtAsmLexer;
class SearchTarget;
struct HighlightScheme;
struct LineRange;

// The shape of selections: as the text runs, whole lines, or a rectangle of columns.
enum class SelectionShape { Stream, Lines, Columns };

// The bytes that typed characters of a single-byte text become: the ANSI byte, or the ANSI
// byte through CharToOem (DOS input), whatever the font shows.
enum class Typing { Ansi, Oem };

class QtCodeEditor : public QWidget, public EditorPort {
    Q_OBJECT

public:
    explicit QtCodeEditor(QWidget* parent = nullptr);
    ~QtCodeEditor() override;

    // EditorPort.
    std::string documentText() const override;
    bool documentEmpty() const override;
    // When the editor cannot take the new text (memory), the old text comes back with its
    // modified flag and std::bad_alloc is thrown. The text is held as UTF-8 when it reads as
    // UTF-8 (SourceTextForm), otherwise a byte a character.
    void replaceDocument(const std::string& bytes) override;
    void replaceDocument(const std::string& bytes, TextForm form);
    bool documentModified() const override;
    void setDocumentModified(bool modified) override;

    // The line break that Enter, pasted and dropped text and the line commands put in; the
    // breaks already in the text stay as they are.
    void setLineBreak(LineEnds ends);
    LineEnds lineBreak() const;

    // The whole text in place, without a copy; valid until the next change.
    std::string_view documentView() const;
    // Lines first to first + count - 1 (from 0, count at least 1) in place, with the line
    // breaks between them; valid until the next change.
    std::string_view lineRangeBytes(int first, int count) const;
    // The lines that edits touched since the last call; a new text (replaceDocument) is all
    // of them.
    ChangedLines takeChangedLines() { return std::exchange(changedLines_, {}); }
    // The text as shown (through the code page), the whole or one line (from 0) with its break.
    QString text() const;
    QString lineText(int line) const;
    // Puts the caret on a line (from 1, clamped to the text) at an index (as the component
    // counts them, clamped to the line) and scrolls it into view.
    void gotoLine(int line, int index = 0);
    // Puts the caret on a line (from 1, clamped to the text) in the screen column it has now.
    void gotoLineKeepColumn(int line);

    // Caret line and column from 1 (the column counts tab stops as the screen shows them).
    // The column is worked out again only after the caret moved or the text changed.
    int caretLine() const;
    int caretColumn() const;
    int lineCount() const;
    bool overwriteMode() const;
    // Places as the component counts them: line and byte index from 0.
    struct LineIndex {
        int line = 0;
        int index = 0;
    };
    LineIndex cursorPosition() const;
    void setCursorPosition(int line, int index);
    void setSelection(int lineFrom, int indexFrom, int lineTo, int indexTo);
    long position(int line, int index) const;
    int firstVisibleLine() const;

    // Edits as the user makes them (undo steps, change reports).
    void insert(const QString& text);
    void replaceSelection(const QString& text);

    // The shape that selections made with the mouse keep while the button is held.
    void setSelectionShape(SelectionShape shape);

    // Line marks (QtCodeEditorMarks.cpp): features define their kinds (MarkTable) once, as a
    // picture in the mark margin beside the line numbers or as the background of the whole
    // line, and put marks of them on lines. Marks follow their lines through edits and never
    // touch the text, the modified flag or the undo steps. Lines are from 1.
    void defineMark(MarkKind kind, const QPixmap& picture);
    // A mark's picture for the mark margin: 14 by 14 pixels, transparent, drawn by draw with
    // antialiasing.
    static QPixmap markPicture(const std::function<void(QPainter&)>& draw);
    void defineLineBackground(MarkKind kind, const QColor& colour);
    // Returns the mark's handle, or -1 for a line that is not in the text.
    int addMark(MarkKind kind, int line);
    void removeMark(MarkKind kind, int line);
    void clearMarks(MarkKind kind);
    // The line a mark is on now; 0 for an unknown handle or a mark whose line went.
    int markLine(int handle) const;
    bool hasMark(MarkKind kind, int line) const;
    // The first line from line on with a mark of the kind; 0 when there is none.
    int nextMark(MarkKind kind, int line) const;

    // A mark that shows nowhere: it only follows its line through edits. The lines (from 1)
    // that hold a mark of the kind, in order.
    void defineHiddenMark(MarkKind kind);
    std::vector<int> markLines(MarkKind kind) const;

    // The text margin (QtCodeEditorMargins.cpp), between the marks and the text: a text a
    // line (from 1), in the text font, plain or dimmed. It takes room for widest; an empty
    // widest gives it none. clearMarginTexts also readies the two looks in the current font
    // and colours, once for the texts set after it.
    void setTextMarginRoom(const QString& widest);
    int textMarginWidth() const;
    void setMarginText(int line, const QString& text, bool dimmed);
    void clearMarginTexts();
    // What the margin shows beside a line, and whether dimmed.
    QString marginText(int line) const;
    bool marginTextDimmed(int line) const;

    // Text marks over ranges of bytes (from to to - 1), drawn under the text so that letters
    // stay readable; they follow the text through edits as line marks do.
    enum class IndicatorStyle { Squiggle };
    void defineIndicator(IndicatorKind kind, IndicatorStyle style, const QColor& colour);
    void fillIndicator(IndicatorKind kind, long from, long to);
    void clearIndicator(IndicatorKind kind);
    bool hasIndicator(IndicatorKind kind, long position) const;

    // What a point of the viewport is over: the margins beside a line, or a byte of a line's
    // text (line 0 and position -1 where there is none).
    struct ViewPlace {
        int line = 0;
        bool inMargin = false;
        long position = -1;
    };
    ViewPlace placeAt(const QPoint& at) const;
    // Tooltips over the text and its margins: the sources are asked in the order they came
    // and the first text one gives is shown, as plain text. A source goes with its owner.
    void addToolTipSource(const QObject& owner, std::function<QString(const ViewPlace&)> source);

    // Completion lists (QtCodeEditorCompletion.cpp): a small list of words under the caret,
    // each to stand in place of the typedLength bytes before the caret (bytes of the text's
    // encoding; a single-byte text lists only words of plain ASCII, which its list can show).
    // The first word is selected; Up, Down, Page Up and Page Down move in the list; Enter, Tab
    // or a double click take the selected word in one undo step, which completionTaken
    // reports; Esc and any other key close it (that key then acts as it always does), and so do
    // a click in the text and a new text. Shown only with one caret, nothing selected, in a
    // text that takes edits.
    void showCompletions(int typedLength, const std::vector<std::string>& words);
    void closeCompletions();
    bool completionsShown() const;
    // The caret's line up to the caret, in place (valid until the next change), and the byte
    // after the caret ('\0' at the end of the text).
    std::string_view lineToCaret() const;
    char byteAfterCaret() const;

    // The text refuses edits (while a program is debugged, say).
    void setReadOnly(bool on);
    bool isReadOnly() const;

    // The caret line drawn in the jump colour; key presses and clicks switch it off.
    void setActiveLineHighlight(bool on);
    bool activeLineHighlight() const { return activeLine_; }

    // Highlighting (QtCodeEditorHighlight.cpp): the editor's highlighter draws the text by
    // token class in a scheme's colours and font styles, over the text font and colour.
    // Without a scheme (until the first, or after clearHighlightScheme) the text is plain, in
    // the plain font.
    void setHighlightScheme(const HighlightScheme& scheme);
    void clearHighlightScheme();
    const HighlightScheme& highlightScheme() const;
    // The font and colour of the text, which a scheme's styles are drawn over; the line
    // numbers take the font too.
    void setTextFont(const QFont& font, const QColor& colour);
    QFont textFont() const;
    void setPlainFont(const QFont& font);

    // Looks and settings.
    void setTabWidth(int width);
    int tabWidth() const;
    // The edge line after a column; 0 or less shows none.
    void setEdgeColumn(int column);
    void setEdgeColour(const QColor& colour);
    void setSelectionBackground(const QColor& colour);
    void setSelectionForeground(const QColor& colour);
    // A sample to look at (the Hgl page's): read-only, without margins.
    void showAsSample();
    int lineNumberWidth() const;
    QWidget* viewport() const;
    QScrollBar* verticalScrollBar() const;
    // True once the highlighter has styled the whole text.
    bool styledToEnd() const;

    // The code page the bytes are shown in (1251 until told otherwise): keys, paste and drop
    // go back through the same table, and the bytes themselves never change.
    void setCodePage(const CodePageTable& table);
    const CodePageTable& codePage() const { return codePage_; }
    // Asked before text the current code page cannot hold is inserted (paste, drop, typing).
    // lost names the characters; returning true inserts them as '?'. Unset refuses.
    std::function<bool(const QString& lost)> confirmLossyInsert;
    // The characters of text that the current code page cannot hold.
    QString unencodable(const QString& text) const;
    // Shown and edited as UTF-8, or a byte a character through the code page.
    TextForm textForm() const;
    // Shows the same bytes in the other form. No byte changes, so the modified flag, the undo
    // steps and the marks stay; a caret or anchor inside a UTF-8 character goes to its start.
    void setTextForm(TextForm form);
    void setTyping(Typing typing) { typing_ = typing; }

    // Find and Replace, Go to Line and the line commands work through these
    // (QtCodeEditorSearch.cpp). Line changes keep the caret and anchor on their lines.
    SearchTarget& searchTarget();
    GotoLineTarget& gotoLineTarget();
    LineBuffer& lineBuffer();
    // The lines (from 0) that the selection touches; the caret's line without one.
    LineRange selectedLines() const;
    bool hasSelection() const;
    // The lines (from 0) holding selected text: a selection that ends at the start of a line
    // leaves that line out.
    LineRange selectedTextLines() const;
    // Undo cannot go back past this point (rolled blocks), and the text counts as modified.
    void endUndoHistory();
    // Where the selection is on the screen, in global coordinates; empty when out of view.
    QRect selectionRect() const;

public slots:
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void deleteSelection();
    void selectAll();

signals:
    // Before the editor handles a key.
    void keyDown();
    // After a key put characters into the text as they were typed (not Enter, Tab, Backspace).
    void typed();
    // Ctrl+Space: the user asks for the completion list.
    void completionAsked();
    // A word of the completion list took the place of the bytes typed.
    void completionTaken(const QString& word);
    // The text changed by editing (typing, deleting, cutting, pasting, undo, redo); not sent
    // for replaceDocument.
    void contentChanged();
    void caretMoved();
    // The selection changed, also where the caret stays (a key that collapses it).
    void selectionChanged();
    // The text area has been painted.
    void painted();
    // The text is held in another form (UTF-8 or single-byte) than before: a new text or
    // setTextForm.
    void textFormChanged();
    // A click in the mark margin beside a line (from 1).
    void markMarginClicked(int line);
    // replaceDocument is about to give the editor another text.
    void replacingDocument();
    // replaceDocument puts in another text, which is sure to fit: marks made for the old text
    // are out of date now, and their features take them away.
    void marksOutdated();

public:
    // The hint beside the scroll bar while it is dragged; "%s" takes the line number.
    void setTopLineFormat(std::string format) { topLineFormat_ = std::move(format); }

protected:
    // Keys and input sent to the editor itself go to the component.
    bool event(QEvent* event) override;

private:
    std::string topLineFormat_ = "Top Line: %s";
    class Surface;
    class Ports;
    struct PortsDeleter {
        void operator()(Ports* ports) const;
    };

    // The line break's bytes.
    std::string_view lineBreakBytes() const;
    // Reports an edit that is not reported yet; edits are reported after the key that made
    // them, or on the next turn of the event loop.
    void reportChange();
    void setUpMargins();
    // The text margin's two looks in the current font and colours: again after anything that
    // sets the component's styles anew (a highlighter attached or taken off, a new font).
    void applyMarginLooks();
    void setUpMarks();
    QString toolTipAt(const QPoint& at) const;
    // Jumps bring a line that is not in view to the middle of the view.
    void centreIfHidden(int line);
    void setUpSelection();
    void setUpCompletion();
    // A key while the completion list is shown: true when the list took it.
    bool completionKey(QKeyEvent* event);
    void keyPress(QKeyEvent* event);
    void handleKey(QKeyEvent* event);
    void mousePress(QMouseEvent* event);
    void mouseMove(QMouseEvent* event);
    void mouseRelease(QMouseEvent* event);
    bool refusesMimeData(const QMimeData* source) const;
    QString typedText(const QString& typed, QString& lost) const;
    bool typeTranslated(QKeyEvent* event);
    bool refusesInputMethod(QInputMethodEvent* event);
    bool loadText(const std::string& bytes, TextForm form);
    void applySelectionMode(long mode);
    void updateLineNumberWidth();
    std::string_view lineBytes(int line) const;
    bool smartTab();
    bool backspaceUnindent();
    void newLine(QKeyEvent* event);
    void trimWhenCaretLeft();
    void trimEditedLine();
    long sci(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
    void styleAheadSlice();
    // A change made with the component's notifications off: counted and reported once.
    void noteDirectChange();

    Surface* surface_ = nullptr;
    bool forwarding_ = false;
    int lineNumberDigits_ = 0;
    bool forcedModified_ = false;
    bool activeLine_ = false;
    int editedLine_ = -1;
    bool trimming_ = false;
    bool changePending_ = false;
    ChangedLines changedLines_;
    SelectionShape shape_ = SelectionShape::Stream;
    // Counts edits, so that a cached caret column knows when the text under it changed.
    unsigned long edits_ = 0;
    struct ColumnCache {
        long position = -1;
        long virtualSpace = 0;
        unsigned long edits = 0;
        int tabWidth = 0;
        int column = 1;
    };
    mutable ColumnCache column_;
    QTimer styleAhead_;
    CodePageTable codePage_{};
    Typing typing_ = Typing::Ansi;
    struct ToolTipSource {
        QPointer<const QObject> owner;
        std::function<QString(const ViewPlace&)> tip;
    };
    std::vector<ToolTipSource> toolTipSources_;
    std::unique_ptr<Ports, PortsDeleter> ports_;
    // A child of the editor, made after the component: it goes after the component.
    QtAsmLexer* lexer_ = nullptr;
    std::optional<QFont> plainFont_;
};

} // namespace vt
