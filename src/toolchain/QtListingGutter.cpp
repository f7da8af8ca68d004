#include "toolchain/QtListingGutter.h"

#include "document/ExpandedLines.h"
#include "document/LineBuffer.h"
#include "document/RolledBlocks.h"
#include "localisation/MessageTexts.h"
#include "toolchain/ListingLines.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace vt {

namespace {

QString fromBytes(const std::string& text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

// The share of the editor's width the margin may take before it shows fewer bytes.
constexpr double kMarginShare = 0.4;
constexpr int kFewestBytes = 2;
constexpr int kFewestDigits = 4;

int hexDigits(std::uint64_t value)
{
    int digits = 1;
    for (; value > 15; value >>= 4)
        ++digits;
    return digits;
}

} // namespace

QtListingGutter::QtListingGutter(QtCodeEditor& editor, const MessageTexts& texts)
    : QObject(&editor), editor_(editor), texts_(texts)
{
    editor_.defineHiddenMark(MarkKind::ListingLine);
    editor_.addToolTipSource(*this, [this](const QtCodeEditor::ViewPlace& place) {
        return place.inMargin && shown_ ? tip(place.line) : QString();
    });
    connect(&editor_, &QtCodeEditor::marksOutdated, this, &QtListingGutter::clear);
    connect(&editor_, &QtCodeEditor::contentChanged, this, &QtListingGutter::follow);
    connect(&editor_, &QtCodeEditor::caretMoved, this, &QtListingGutter::tellSelection);
    connect(&editor_, &QtCodeEditor::selectionChanged, this, &QtListingGutter::tellSelection);
    editor_.installEventFilter(this);
}

bool QtListingGutter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && !rows_.empty() && shown_)
        if (const Fit f = fit(); f != fit_)
            paint(f);
    return QObject::eventFilter(watched, event);
}

QString QtListingGutter::rowText(const Row& row, Fit fit) const
{
    // Reserved space alone reads as the listing has it.
    if (!row.expansion || row.bytes == 0)
        return fromBytes(listing_.text(row.built, fit.bytes, fit.digits));
    // A macro call, an included file, a rolled block: where its expansion starts, and its size.
    return fromBytes(ListingAddress(row.address, fit.digits) + "  " +
                     WithFirst(texts_.listingExpansion, std::to_string(row.bytes)));
}

QtListingGutter::Fit QtListingGutter::fit() const
{
    const QFontMetrics metrics(editor_.textFont());
    const int room = int(editor_.width() * kMarginShare);
    // The margin's width for a text of so many characters, with its blanks.
    const auto width = [&metrics](qsizetype characters) {
        return metrics.horizontalAdvance(QString(characters + 2, QLatin1Char('0')));
    };
    Fit f;
    for (; f.bytes > kFewestBytes; --f.bytes) {
        // "00000000  " and three characters a byte, "+" and the margin's blanks.
        if (width(10 + 3 * f.bytes + 1) <= room)
            break;
    }
    // The fewest bytes, or a macro row wider than the bytes: shorter addresses, if they can be.
    std::uint64_t largest = 0;
    qsizetype widest = 0;
    for (const Row& row : rows_) {
        largest = std::max(largest, row.address);
        widest = std::max(widest, rowText(row, f).size());
    }
    if (width(widest) > room)
        f.digits = std::clamp(hexDigits(largest), kFewestDigits, kAddressDigits);
    return f;
}

void QtListingGutter::take(const Listing& listing, const RolledBlocks& blocks)
{
    if (listing.empty()) {
        follow();
        for (Row& row : rows_)
            row.greyed = true;
        paint();
        return;
    }
    clear();
    const std::string_view text = editor_.documentView();
    const std::string written = blocks.mayExpand(text) ? blocks.expand(text) : std::string();
    listing_ = ListingOnEditorLines(listing, ExpandedLineOrigins(blocks, text), written);
    const std::vector<ListingEntry>& entries = listing_.entries();
    for (auto e = entries.begin(); e != entries.end();) {
        Row row;
        row.built = e->line;
        bool placed = false;
        for (; e != entries.end() && e->line == row.built; ++e) {
            row.expansion = row.expansion || e->depth > 0;
            if (e->places() && !placed) {
                row.address = *e->address;
                placed = true;
            }
        }
        // A line with nothing placed has no text beside it.
        if (!placed || row.built > editor_.lineCount())
            continue;
        row.bytes = listing_.bytes(row.built);
        row.handle = editor_.addMark(MarkKind::ListingLine, row.built);
        row.line = row.built;
        row.source = std::string(editor_.lineRangeBytes(row.line - 1, 1));
        // Section names and expanded lines are the source's bytes.
        row.tip = QString::fromLocal8Bit(listing_.tooltip(row.built, texts_));
        rows_.push_back(std::move(row));
    }
    paint();
    tellSelection();
}

void QtListingGutter::attach(QAction& action, bool shown, std::function<void(bool)> store)
{
    action_ = &action;
    action.setCheckable(true);
    action.setChecked(shown);
    setShown(shown);
    store_ = std::move(store);
    connect(&action, &QAction::toggled, this, [this](bool on) {
        setShown(on);
        if (store_)
            store_(on);
    });
}

void QtListingGutter::setShown(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    if (action_ && action_->isChecked() != shown)
        action_->setChecked(shown);
    paint();
}

const QtListingGutter::Row* QtListingGutter::rowAt(int line) const
{
    const auto it = std::lower_bound(rows_.begin(), rows_.end(), line, [](const Row& r, int l) { return r.line < l; });
    return it != rows_.end() && it->line == line ? &*it : nullptr;
}

QString QtListingGutter::text(int line) const
{
    const Row* row = rowAt(line);
    return row ? row->text : QString();
}

bool QtListingGutter::greyed(int line) const
{
    const Row* row = rowAt(line);
    return row && row->greyed;
}

QString QtListingGutter::tip(int line) const
{
    const Row* row = rowAt(line);
    return row ? row->tip : QString();
}

void QtListingGutter::follow()
{
    if (rows_.empty())
        return;
    const std::vector<int> lines = editor_.markLines(MarkKind::ListingLine);
    // The editor moves each line's margin text with the line as it moves the marks, so while
    // no two marks came to share a line the texts stand where they belong.
    bool joined = lines.size() != rows_.size();
    if (!joined) {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            rows_[i].line = lines[i];
    } else {
        // Lines joined: marks of rows came to share a line. One row stays there, the one
        // whose line is still as it was if there is one, else the first, and the marks are
        // made again, one a row.
        for (Row& row : rows_)
            row.line = editor_.markLine(row.handle);
        std::vector<Row> kept;
        for (Row& row : rows_) {
            if (row.line < 1)
                continue;
            if (!kept.empty() && kept.back().line == row.line) {
                const std::string_view now = editor_.lineRangeBytes(row.line - 1, 1);
                if (kept.back().source != now && row.source == now)
                    kept.back() = std::move(row);
                continue;
            }
            kept.push_back(std::move(row));
        }
        rows_ = std::move(kept);
        editor_.clearMarks(MarkKind::ListingLine);
        for (Row& row : rows_)
            row.handle = editor_.addMark(MarkKind::ListingLine, row.line);
    }
    for (Row& row : rows_)
        if (!row.greyed && editor_.lineRangeBytes(row.line - 1, 1) != row.source) {
            row.greyed = true;
            if (!joined && shown_)
                editor_.setMarginText(row.line, row.text, true);
        }
    if (joined)
        paint();
    tellSelection();
}

void QtListingGutter::paint()
{
    if (!shown_ || rows_.empty()) {
        editor_.clearMarginTexts();
        editor_.setTextMarginRoom({});
        return;
    }
    paint(fit());
}

void QtListingGutter::paint(Fit fit)
{
    editor_.clearMarginTexts();
    fit_ = fit;
    QString widest;
    for (Row& row : rows_) {
        row.text = rowText(row, fit_);
        editor_.setMarginText(row.line, row.text, row.greyed);
        if (row.text.size() > widest.size())
            widest = row.text;
    }
    editor_.setTextMarginRoom(widest);
}

void QtListingGutter::clear()
{
    if (rows_.empty())
        return;
    rows_.clear();
    listing_ = Listing();
    editor_.clearMarks(MarkKind::ListingLine);
    paint();
    tellSelection();
}

QString QtListingGutter::selectionSize() const
{
    if (rows_.empty() || !editor_.hasSelection())
        return {};
    const LineRange range = editor_.selectedTextLines();
    std::uint64_t bytes = 0;
    for (auto it = std::lower_bound(rows_.begin(), rows_.end(), range.first + 1,
                                    [](const Row& r, int l) { return r.line < l; });
         it != rows_.end() && it->line <= range.last + 1; ++it)
        bytes += it->bytes;
    std::string text = WithFirst(texts_.listingSelection, std::to_string(bytes));
    return QString::fromStdString(WithFirst(std::move(text), std::to_string(range.last - range.first + 1)));
}

void QtListingGutter::tellSelection()
{
    if (selectionSizeChanged)
        selectionSizeChanged(selectionSize());
}

} // namespace vt
