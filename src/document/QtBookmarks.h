#pragma once
// The ten bookmarks of the editor: numbered pictures in the mark margin that follow their
// lines through edits. Each keeps the caret's place in its line, where Go to Bookmark puts
// the caret again.

#include "ui/MarkTable.h"

#include <array>

namespace vt {

class QtCodeEditor;

class QtBookmarks {
public:
    static constexpr int kCount = 10;

    // Defines the bookmarks' pictures on the editor.
    explicit QtBookmarks(QtCodeEditor& editor);

    // Bookmark n (0 to 9): set at the caret, removed, and the caret moved to it.
    void set(int n);
    void remove(int n);
    bool has(int n) const;
    // Returns false for an unset bookmark.
    bool go(int n);
    // Bit n for each bookmark n on a line (from 0).
    unsigned onLine(int line) const;

private:
    static MarkKind kind(int n) { return MarkKind(int(MarkKind::Bookmark0) + n); }

    // The line of bookmark n (from 1); 0 while it is unset.
    int line(int n) const;

    QtCodeEditor& editor_;
    std::array<int, kCount> column_{};
};

} // namespace vt
