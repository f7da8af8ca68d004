#pragma once
// The editor of the main window. Every call into the editor component lives here, so the
// rest of the program speaks in text, lines, carets and bookmarks.

#include "document/EditorPort.h"
#include "platform/CodePage.h"

#include <Qsci/qsciscintilla.h>

#include <QTimer>

#include <array>
#include <functional>
#include <string_view>

namespace vt {

// The shape of selections: as the text runs, whole lines, or a rectangle of columns.
enum class SelectionShape { Stream, Lines, Columns };

class QtCodeEditor : public QsciScintilla, public EditorPort {
    Q_OBJECT

public:
    static constexpr int kBookmarks = 10;

    explicit QtCodeEditor(QWidget* parent = nullptr);

    // EditorPort.
    std::string documentText() const override;
    bool documentEmpty() const override;
    // When the editor cannot take the new text (memory), the old text comes back with its
    // modified flag and std::bad_alloc is thrown.
    void replaceDocument(const std::string& bytes) override;
    bool documentModified() const override;
    void setDocumentModified(bool modified) override;

    // The whole text in place, without a copy; valid until the next change.
    std::string_view documentView() const;
    // Puts the caret at the start of a line (from 1) and scrolls it into view.
    void gotoLine(int line);
    // Puts the caret on a line (from 1, clamped to the text) in the screen column it has now.
    void gotoLineKeepColumn(int line);

    // Caret line and column from 1 (the column counts tab stops as the screen shows them).
    // The column is worked out again only after the caret moved or the text changed.
    int caretLine() const;
    int caretColumn() const;
    int lineCount() const;
    bool overwriteMode() const;

    // The shape that selections made with the mouse keep while the button is held.
    void setSelectionShape(SelectionShape shape);

    // Bookmark n (0 to 9): set at the caret, removed, and the caret moved to it.
    void setBookmark(int n);
    void removeBookmark(int n);
    bool hasBookmark(int n) const;
    // Returns false for an unset bookmark.
    bool gotoBookmark(int n);

    // The caret line drawn in the jump colour; key presses and clicks switch it off.
    void setActiveLineHighlight(bool on);
    bool activeLineHighlight() const { return activeLine_; }

    // The code page the bytes are shown in (1251 until told otherwise): keys, paste and drop
    // go back through the same table, and the bytes themselves never change.
    void setCodePage(const CodePageTable& table);
    const CodePageTable& codePage() const { return codePage_; }
    // Asked before text the current code page cannot hold is inserted (paste, drop, typing).
    // lost names the characters; returning true inserts them as '?'. Unset refuses.
    std::function<bool(const QString& lost)> confirmLossyInsert;
    // The characters of text that the current code page cannot hold.
    QString unencodable(const QString& text) const;

    // Reports an edit that is not reported yet; edits are reported after the key that made
    // them, or on the next turn of the event loop.
    void reportChange();

signals:
    // Before the editor handles a key.
    void keyDown();
    // The text changed by editing (typing, deleting, cutting, pasting, undo, redo); not sent
    // for replaceDocument.
    void contentChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;

private:
    void handleKey(QKeyEvent* event);
    bool loadText(const std::string& bytes);
    void applySelectionMode(long mode);
    void updateLineNumberWidth();
    bool smartTab();
    void trimWhenCaretLeft();
    void trimEditedLine();
    long sci(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
    void styleAheadSlice();

    std::array<int, kBookmarks> bookmarkHandle_{};
    std::array<int, kBookmarks> bookmarkColumn_{};
    int lineNumberDigits_ = 0;
    bool forcedModified_ = false;
    bool activeLine_ = false;
    int editedLine_ = -1;
    bool trimming_ = false;
    bool changePending_ = false;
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
};

} // namespace vt
