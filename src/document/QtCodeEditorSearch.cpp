// What Find and Replace, Go to Line and the line commands (comments, rolled blocks) see of the
// editor: its bytes, caret and selection, and its lines.

#include "document/QtCodeEditor.h"

#include "document/GotoLine.h"
#include "document/LineBuffer.h"
#include "document/QtCodeEditorSurface.h"
#include "document/Search.h"

#include <algorithm>

namespace vt {

class QtCodeEditor::Ports final : public SearchTarget, public GotoLineTarget, public LineBuffer {
public:
    explicit Ports(QtCodeEditor& editor) : e_(editor) {}

    // SearchTarget.
    std::string_view text() const override { return e_.documentView(); }
    TextEncoding encoding() const override
    {
        if (e_.surface_->isUtf8())
            return TextEncoding::Utf8;
        return e_.codePage_ == codePageTable(CodePage::Dos866) ? TextEncoding::Dos866 : TextEncoding::Windows1251;
    }
    std::size_t caret() const override { return std::size_t(e_.sci(Sci::SCI_GETCURRENTPOS)); }
    TextRange selection() const override
    {
        return {std::size_t(e_.sci(Sci::SCI_GETSELECTIONSTART)), std::size_t(e_.sci(Sci::SCI_GETSELECTIONEND))};
    }
    void select(std::size_t anchor, std::size_t caret) override
    {
        e_.sci(Sci::SCI_SETSEL, anchor, long(caret));
        e_.sci(Sci::SCI_CHOOSECARETX);
        // The whole occurrence in view where it fits, the caret's end first.
        e_.sci(Sci::SCI_SCROLLRANGE, anchor, long(caret));
    }
    void replaceRanges(const std::vector<TextRange>& ranges, std::string_view with) override
    {
        // The structure scan looks at the lines from the first range to the last.
        if (!ranges.empty()) {
            std::size_t low = ranges.front().start;
            std::size_t high = ranges.front().end;
            for (const TextRange& r : ranges) {
                low = std::min(low, r.start);
                high = std::max(high, r.end);
            }
            const auto lineOf = [this](std::size_t pos) { return int(e_.sci(Sci::SCI_LINEFROMPOSITION, pos)); };
            e_.changedLines_.note(lineOf(low), lineOf(high), e_.lineCount());
        }
        // One change report for all of them: the notification of every single insert and
        // delete would cost more than the replacements themselves.
        const long mask = e_.sci(Sci::SCI_GETMODEVENTMASK);
        e_.sci(Sci::SCI_SETMODEVENTMASK, 0);
        // From the end, so that the positions of the ranges still to come stay as they are.
        for (auto r = ranges.rbegin(); r != ranges.rend(); ++r) {
            e_.sci(Sci::SCI_SETTARGETRANGE, r->start, long(r->end));
            e_.surface_->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(with.size()), with.data());
        }
        e_.sci(Sci::SCI_SETMODEVENTMASK, static_cast<unsigned long>(mask));
        e_.noteDirectChange();
    }
    void beginUndoStep() override { e_.sci(Sci::SCI_BEGINUNDOACTION); }
    void endUndoStep() override { e_.sci(Sci::SCI_ENDUNDOACTION); }
    unsigned long changeCount() const override { return e_.edits_; }

    // GotoLineTarget.
    int caretColumn() const override { return e_.caretColumn(); }
    void moveCaret(std::int32_t line, int column) override
    {
        const long target = std::clamp<long>(line, 1, e_.lineCount()) - 1;
        const long wanted = std::max(column, 1) - 1;
        const long pos = e_.sci(Sci::SCI_FINDCOLUMN, static_cast<unsigned long>(target), wanted);
        e_.sci(Sci::SCI_GOTOPOS, static_cast<unsigned long>(pos));
        // The caret may stand past the end of a line: the column is kept there too.
        const long reached = e_.sci(Sci::SCI_GETCOLUMN, static_cast<unsigned long>(pos));
        if (wanted > reached && pos == e_.sci(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(target))) {
            e_.sci(Sci::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0, wanted - reached);
            e_.sci(Sci::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0, wanted - reached);
        }
        e_.sci(Sci::SCI_CHOOSECARETX);
        e_.sci(Sci::SCI_SCROLLCARET);
    }

    // LineBuffer.
    int lineCount() const override { return e_.lineCount(); }
    std::string line(int index) const override { return std::string(e_.lineBytes(index)); }
    std::string lineBreak(int index) const override;
    using LineBuffer::replaceLines;
    void replaceLines(int first, int count, const std::vector<std::string>& lines,
                      const std::vector<std::string>& breaks) override;

private:
    QtCodeEditor& e_;
};

void QtCodeEditor::PortsDeleter::operator()(Ports* ports) const { delete ports; }

SearchTarget& QtCodeEditor::searchTarget()
{
    if (!ports_)
        ports_.reset(new Ports(*this));
    return *ports_;
}

GotoLineTarget& QtCodeEditor::gotoLineTarget()
{
    searchTarget();
    return *ports_;
}

LineBuffer& QtCodeEditor::lineBuffer()
{
    searchTarget();
    return *ports_;
}

std::string QtCodeEditor::Ports::lineBreak(int index) const
{
    if (index < 0 || index + 1 >= lineCount())
        return {};
    const long end = e_.sci(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(index));
    const long next = e_.sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(index + 1));
    std::string bytes(std::size_t(next - end), '\0');
    for (long p = end; p < next; ++p)
        bytes[std::size_t(p - end)] = char(e_.sci(Sci::SCI_GETCHARAT, static_cast<unsigned long>(p)));
    return bytes;
}

void QtCodeEditor::Ports::replaceLines(int first, int count, const std::vector<std::string>& lines,
                                       const std::vector<std::string>& breaks)
{
    const int total = lineCount();
    first = std::clamp(first, 0, total);
    count = std::clamp(count, 0, total - first);
    const auto lineOf = [this](long pos) { return int(e_.sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos))); };
    const auto startOf = [this](int l) { return e_.sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(l)); };
    // The caret and the anchor keep their line and place in it, as far as the lines allow;
    // the lines below the change move with it.
    struct Place { int line; long index; };
    const auto placeOf = [&](long pos) { return Place{lineOf(pos), pos - startOf(lineOf(pos))}; };
    const Place anchor = placeOf(e_.sci(Sci::SCI_GETANCHOR));
    const Place caret = placeOf(e_.sci(Sci::SCI_GETCURRENTPOS));

    const bool toEnd = first + count >= total;
    const long length = e_.sci(Sci::SCI_GETLENGTH);
    long start = first < total ? startOf(first) : length;
    const long end = toEnd ? length : startOf(first + count);
    // The breaks the lines end with (see LineBuffer): those given, those the old lines had,
    // then the editor's own; what followed the last old line stays.
    const std::string own(e_.lineBreakBytes());
    const auto breakAfter = [&](std::size_t i) {
        if (i < breaks.size())
            return breaks[i];
        if (int(i) < count - 1)
            return lineBreak(first + int(i));
        return own;
    };
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += breakAfter(i - 1);
        text += lines[i];
    }
    if (!lines.empty() && !toEnd)
        text += count > 0 ? lineBreak(first + count - 1) : own;
    else if (!lines.empty() && count == 0 && first >= total && total > 0)
        text.insert(0, own);  // new lines after the last one
    else if (lines.empty() && toEnd && first > 0)
        start = e_.sci(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(first - 1));  // its break goes too

    e_.sci(Sci::SCI_BEGINUNDOACTION);
    e_.sci(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(start), end);
    e_.surface_->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(text.size()), text.data());
    e_.sci(Sci::SCI_ENDUNDOACTION);

    const int added = int(lines.size()) - count;
    const int lastChanged = first + std::max(int(lines.size()), 1) - 1;
    const auto moved = [&](Place p) {
        if (p.line >= first + count)
            p.line += added;
        else if (p.line >= first)
            p.line = std::min(p.line, lastChanged);
        p.line = std::clamp(p.line, 0, lineCount() - 1);
        const long lineStart = startOf(p.line);
        const long lineEnd = e_.sci(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(p.line));
        return std::min(lineStart + p.index, lineEnd);
    };
    e_.sci(Sci::SCI_SETSEL, static_cast<unsigned long>(moved(anchor)), moved(caret));
    e_.sci(Sci::SCI_CHOOSECARETX);
    // A line command is no typing: the blanks it leaves at the end of a line stay.
    e_.editedLine_ = -1;
}

bool QtCodeEditor::hasSelection() const { return surface_->hasSelectedText(); }

LineRange QtCodeEditor::selectedTextLines() const
{
    LineRange range = selectedLines();
    long end = 0;
    const long n = sci(Sci::SCI_GETSELECTIONS);
    for (long i = 0; i < n; ++i)
        end = std::max(end, sci(Sci::SCI_GETSELECTIONNEND, static_cast<unsigned long>(i)));
    if (range.last > range.first && end == sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(range.last)))
        --range.last;
    return range;
}

LineRange QtCodeEditor::selectedLines() const
{
    long from = sci(Sci::SCI_GETLENGTH);
    long to = 0;
    const long n = sci(Sci::SCI_GETSELECTIONS);
    for (long i = 0; i < n; ++i) {
        from = std::min(from, sci(Sci::SCI_GETSELECTIONNSTART, static_cast<unsigned long>(i)));
        to = std::max(to, sci(Sci::SCI_GETSELECTIONNEND, static_cast<unsigned long>(i)));
    }
    from = std::min(from, to);
    const int first = int(sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(from)));
    int last = int(sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(to)));
    // A selection up to the end of a text that ends with a line break (Select All) ends in the
    // empty place after that break, which is no line of the text.
    if (last > first && to == sci(Sci::SCI_GETLENGTH) && to == sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(last)))
        --last;
    return {first, last};
}

void QtCodeEditor::endUndoHistory()
{
    sci(Sci::SCI_EMPTYUNDOBUFFER);
    setDocumentModified(true);
}

QRect QtCodeEditor::selectionRect() const
{
    const long height = sci(Sci::SCI_TEXTHEIGHT, 0);
    const auto pointAt = [this](long pos) {
        return QPoint(int(sci(Sci::SCI_POINTXFROMPOSITION, 0, pos)), int(sci(Sci::SCI_POINTYFROMPOSITION, 0, pos)));
    };
    const QPoint a = pointAt(sci(Sci::SCI_GETSELECTIONSTART));
    const QPoint b = pointAt(sci(Sci::SCI_GETSELECTIONEND));
    QRect r = QRect(a, QSize(1, int(height))).united(QRect(b, QSize(1, int(height))));
    r = r.intersected(surface_->viewport()->rect());
    if (r.isEmpty())
        return {};
    return QRect(surface_->viewport()->mapToGlobal(r.topLeft()), r.size());
}

void QtCodeEditor::noteDirectChange()
{
    ++edits_;
    styleAhead_.stop();
    editedLine_ = -1;
    if (!changePending_) {
        changePending_ = true;
        QMetaObject::invokeMethod(this, &QtCodeEditor::reportChange, Qt::QueuedConnection);
    }
}

} // namespace vt
