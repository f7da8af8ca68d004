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

class QtCodeEditor : public QsciScintilla, public EditorPort {
    Q_OBJECT

public:
    static constexpr int kBookmarks = 10;

    explicit QtCodeEditor(QWidget* parent = nullptr);

    // EditorPort.
    std::string documentText() const override;
    bool documentEmpty() const override;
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
    int caretLine() const;
    int caretColumn() const;
    int lineCount() const;
    bool overwriteMode() const;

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
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;

private:
    void handleKey(QKeyEvent* event);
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
    QTimer styleAhead_;
};

} // namespace vt
