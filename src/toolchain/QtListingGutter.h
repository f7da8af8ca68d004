#pragma once
// The listing margin of the editor: beside each line that placed code or data in the last
// build, its address in its section and its first bytes (a macro call, an included file or
// a rolled block: the size of its expansion), with every byte, the section and the expanded
// lines as its tooltip. The entries follow their lines through edits; an entry whose own
// line was edited is greyed until the next build, and so are all of them after a build that
// made no listing. With a selection it tells how many bytes the selected lines made.

#include "document/QtCodeEditor.h"
#include "toolchain/Listing.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QAction;

namespace vt {

class RolledBlocks;
struct MessageTexts;

class QtListingGutter : public QObject {
public:
    QtListingGutter(QtCodeEditor& editor, const MessageTexts& texts);

    // A build's listing, of the text it wrote: the editor's text with blocks expanded. An
    // empty one (the assembler failed, or no listing) greys the entries there are.
    void take(const Listing& listing, const RolledBlocks& blocks);
    // View > Listing: the action shows or hides the margin and tells store its state.
    void attach(QAction& action, bool shown, std::function<void(bool)> store);
    void setShown(bool shown);
    bool shown() const { return shown_; }

    // The text beside a line (from 1) and whether it is greyed; what its tooltip says.
    QString text(int line) const;
    bool greyed(int line) const;
    QString tip(int line) const;
    // "37 bytes in 9 lines" for the lines of the selection; empty without a selection or
    // without entries.
    QString selectionSize() const;
    // Told the selection's size whenever it may have changed.
    std::function<void(const QString&)> selectionSizeChanged;

private:
    struct Row {
        int handle = -1;
        int line = 0;          // where it is now, from 1
        int built = 0;         // its line in the listing
        bool expansion = false;
        std::uint64_t address = 0;  // where its expansion starts
        std::string source;    // the line's bytes when the build wrote it
        QString text;
        QString tip;
        std::uint64_t bytes = 0;
        bool greyed = false;
    };
    const Row* rowAt(int line) const;
    // The rows' lines after edits: the marks keep their order, so while no two of them
    // share a line the n-th mark is the n-th row's.
    void follow();
    void paint();
    // How the rows are written: up to kGutterBytes bytes, fewer where the margin would take
    // more than a share of a narrow editor; and where it still would, addresses of only the
    // digits the largest one needs (at least kFewestDigits).
    struct Fit {
        int bytes = kGutterBytes;
        int digits = kAddressDigits;
        bool operator==(const Fit&) const = default;
    };
    Fit fit() const;
    void paint(Fit fit);  // paint() with the fit already measured
    QString rowText(const Row& row, Fit fit) const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void clear();
    void tellSelection();

    QtCodeEditor& editor_;
    const MessageTexts& texts_;
    std::vector<Row> rows_;
    Listing listing_;  // on the editor's lines as they were at the build
    Fit fit_;
    bool shown_ = true;
    QAction* action_ = nullptr;
    std::function<void(bool)> store_;
};

} // namespace vt
