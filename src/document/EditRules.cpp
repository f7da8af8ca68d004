/*
 * Works out typing edits on single lines without touching the editor: each function takes the line
 * and, where needed, a caret column and widths, and returns the text to insert or what to replace.
 * Screen columns and byte counts are kept apart, because a tab is one byte but may cover several
 * columns.
 */
#include "document/EditRules.h"

#include "document/ScreenColumn.h"

#include <algorithm>

namespace vt {

namespace {

// A width below 1 would make the tab stop arithmetic divide by zero.
int Width(int tabWidth) { return std::max(1, tabWidth); }

// Tabs from column `from` as far as they reach towards `to`, then spaces up to it.
std::string FillColumns(int from, int to, int tabWidth)
{
    const int width = Width(tabWidth);
    std::string fill;
    int column = from;
    // From column 3 to 10 with width 4, tabs reach 4 and 8, the next stop 12 is too far, and two
    // spaces fill the rest.
    while ((column / width + 1) * width <= to) {
        fill += '\t';
        column = (column / width + 1) * width;
    }
    fill.append(std::size_t(std::max(0, to - column)), ' ');
    return fill;
}

} // namespace

std::optional<std::string> SmartTabFill(std::string_view aboveLine, int caretColumn, int tabWidth)
{
    bool blankBefore = false;
    for (std::size_t i = 0; i < aboveLine.size(); ++i) {
        const bool blank = IsBlank(aboveLine[i]);
        if (!blank && blankBefore) {
            const int column = int(ScreenColumn(aboveLine.substr(0, i), Width(tabWidth)));
            if (column > caretColumn)
                return FillColumns(caretColumn, column, tabWidth);
        }
        blankBefore = blank;
    }
    return std::nullopt;
}

std::size_t TrailingBlanks(std::string_view line)
{
    std::size_t n = 0;
    while (n < line.size() && IsBlank(line[line.size() - 1 - n]))
        ++n;
    return n;
}

std::string_view Indentation(std::string_view line)
{
    std::size_t blanks = 0;
    while (blanks < line.size() && IsBlank(line[blanks]))
        ++blanks;
    return line.substr(0, blanks);
}

std::optional<Unindent> BackspaceUnindent(std::string_view line, int caretColumn, int tabWidth, int indentWidth)
{
    const std::string_view blanks = Indentation(line);
    const int width = Width(tabWidth);
    const int indentation = int(ScreenColumn(blanks, width));
    if (caretColumn <= 0 || caretColumn > indentation)
        return std::nullopt;
    const int step = indentWidth > 0 ? indentWidth : width;
    // With a step of 4, an indentation of 10 loses 2 columns and one of 8 loses 4. One shorter
    // than the step is lost whole, so the target never falls below 0.
    const int cut = indentation % step == 0 ? step : indentation % step;
    const int target = indentation - cut;
    // The blanks that end at or before the target column are kept byte for byte.
    std::size_t kept = 0;
    int column = 0;
    while (kept < blanks.size()) {
        const int next = blanks[kept] == '\t' ? (column / width + 1) * width : column + 1;
        // A tab of width 8 with target 4 ends at column 8, so it is dropped and four spaces take
        // its place.
        if (next > target)
            break;
        column = next;
        ++kept;
    }
    std::string result(blanks.substr(0, kept));
    result.append(std::size_t(target - column), ' ');
    return Unindent{blanks.size(), std::move(result)};
}

} // namespace vt
