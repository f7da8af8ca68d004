/*
 * Checks the tables that give each kind of marker, indicator and margin its number.
 * FirstClashingRow goes through a table against a range and yields the index of the row that
 * breaks the rules, or the table's size when none does. The first test puts the real tables
 * through it, the second asks the lookup functions for every kind, and the last feeds it small
 * faulty tables to show that it notices.
 */
#include "ui/MarkTable.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace vt;

namespace {

// Two kinds on one number would draw each other's pictures and take each other's marks away.
TEST(MarkTableTest, NoTwoKindsShareANumberAndEveryNumberIsOurs)
{
    EXPECT_EQ(FirstClashingRow(kMarkerNumbers, kFirstMarker, kMarkerLimit), std::size(kMarkerNumbers));
    EXPECT_EQ(FirstClashingRow(kIndicatorNumbers, kFirstIndicator, kIndicatorLimit), std::size(kIndicatorNumbers));
    EXPECT_EQ(FirstClashingRow(kMarginNumbers, kFirstMargin, kMarginLimit), std::size(kMarginNumbers));
}

TEST(MarkTableTest, EveryKindHasANumber)
{
    // The loop ends at the enumerator named here, so a kind placed after it would go unchecked.
    for (int k = 0; k <= int(MarkKind::ListingLine); ++k)
        EXPECT_GE(markerNumber(MarkKind(k)), 0) << "mark kind " << k;
    for (int k = 0; k <= int(IndicatorKind::CheckError); ++k)
        EXPECT_GE(indicatorNumber(IndicatorKind(k)), 0) << "indicator kind " << k;
    for (int k = 0; k <= int(MarginKind::Listing); ++k)
        EXPECT_GE(marginNumber(MarginKind(k)), 0) << "margin kind " << k;
}

TEST(MarkTableTest, TheCheckFindsASharedNumberATwiceListedKindAndANumberOutOfRange)
{
    // The later of two equal rows is the one reported: 3 stands in rows 1 and 2, so the answer is
    // 2.
    constexpr NumberRow<MarkKind> shared[] = {{MarkKind::Bookmark0, 0}, {MarkKind::Breakpoint, 3}, {MarkKind::StopLine, 3}};
    EXPECT_EQ(FirstClashingRow(shared, kFirstMarker, kMarkerLimit), 2u);
    constexpr NumberRow<MarkKind> twice[] = {{MarkKind::Breakpoint, 1}, {MarkKind::Breakpoint, 2}};
    EXPECT_EQ(FirstClashingRow(twice, kFirstMarker, kMarkerLimit), 1u);
    // A folding marker, and an indicator of the component's own lexers.
    constexpr NumberRow<MarkKind> folding[] = {{MarkKind::Breakpoint, 25}};
    EXPECT_EQ(FirstClashingRow(folding, kFirstMarker, kMarkerLimit), 0u);
    // Here 8 passes and 7 is refused, hence row 1.
    constexpr NumberRow<IndicatorKind> lexers[] = {{IndicatorKind::StrikeOut, 8}, {IndicatorKind::BuildError, 7}};
    EXPECT_EQ(FirstClashingRow(lexers, kFirstIndicator, kIndicatorLimit), 1u);
}

} // namespace
