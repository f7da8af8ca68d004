#pragma once
// Every number the editor component knows a decoration of ours by, in one table: the markers
// of line marks, the indicators of text marks and the margins. A feature that marks the text
// names its kinds here and defines them on the editor (QtCodeEditor::defineMark,
// defineIndicator); no other file picks a number.

#include <cstddef>

namespace vt {

// Kinds of line marks: a picture in the mark margin or a background of the whole line. The
// ten bookmarks are a kind each, since each has a picture of its own.
enum class MarkKind {
    Bookmark0, Bookmark1, Bookmark2, Bookmark3, Bookmark4,
    Bookmark5, Bookmark6, Bookmark7, Bookmark8, Bookmark9,
    BuildWarning, BuildError,
    Breakpoint, StopArrow, StopLine,
    CheckWarning, CheckError,
    ListingLine,
};

// Kinds of text marks over ranges of bytes.
enum class IndicatorKind { StrikeOut, BuildWarning, BuildError, CheckWarning, CheckError };

// The margins, from the left.
enum class MarginKind { LineNumbers, Marks, Listing };

template <class Kind> struct NumberRow {
    Kind kind;
    int number;
};

// Where several marks share a line, the higher number is drawn on top: the error over a
// warning, a build's mark over a check's, the stop arrow over a breakpoint and over both.
inline constexpr NumberRow<MarkKind> kMarkerNumbers[] = {
    {MarkKind::Bookmark0, 0}, {MarkKind::Bookmark1, 1}, {MarkKind::Bookmark2, 2}, {MarkKind::Bookmark3, 3},
    {MarkKind::Bookmark4, 4}, {MarkKind::Bookmark5, 5}, {MarkKind::Bookmark6, 6}, {MarkKind::Bookmark7, 7},
    {MarkKind::Bookmark8, 8}, {MarkKind::Bookmark9, 9},
    {MarkKind::CheckWarning, 10}, {MarkKind::CheckError, 11},
    {MarkKind::BuildWarning, 12}, {MarkKind::BuildError, 13},
    {MarkKind::Breakpoint, 14}, {MarkKind::StopArrow, 15}, {MarkKind::StopLine, 16},
    {MarkKind::ListingLine, 24},
};
// Markers 25 to 31 are the component's folding marks.
inline constexpr int kFirstMarker = 0;
inline constexpr int kMarkerLimit = 25;

inline constexpr NumberRow<IndicatorKind> kIndicatorNumbers[] = {
    {IndicatorKind::StrikeOut, 8},
    {IndicatorKind::CheckWarning, 18},
    {IndicatorKind::CheckError, 19},
    {IndicatorKind::BuildWarning, 20},
    {IndicatorKind::BuildError, 21},
};
// Indicators below 8 belong to the component's own lexers, those from 32 on to input methods.
inline constexpr int kFirstIndicator = 8;
inline constexpr int kIndicatorLimit = 32;

inline constexpr NumberRow<MarginKind> kMarginNumbers[] = {
    {MarginKind::LineNumbers, 0},
    {MarginKind::Marks, 1},
    {MarginKind::Listing, 2},
};
// The component has five margins.
inline constexpr int kFirstMargin = 0;
inline constexpr int kMarginLimit = 5;

// A kind's number; -1 for a kind the table lacks.
template <class Kind, std::size_t N> constexpr int NumberOf(const NumberRow<Kind> (&table)[N], Kind kind)
{
    for (const NumberRow<Kind>& row : table)
        if (row.kind == kind)
            return row.number;
    return -1;
}

constexpr int markerNumber(MarkKind kind) { return NumberOf(kMarkerNumbers, kind); }
constexpr int indicatorNumber(IndicatorKind kind) { return NumberOf(kIndicatorNumbers, kind); }
constexpr int marginNumber(MarginKind kind) { return NumberOf(kMarginNumbers, kind); }

// The first row whose kind or number an earlier row has already, or one outside first to
// limit - 1; N when there is none.
template <class Kind, std::size_t N>
constexpr std::size_t FirstClashingRow(const NumberRow<Kind> (&table)[N], int first, int limit)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].number < first || table[i].number >= limit)
            return i;
        for (std::size_t j = 0; j < i; ++j)
            if (table[j].kind == table[i].kind || table[j].number == table[i].number)
                return i;
    }
    return N;
}

} // namespace vt
