// The point editor's rows and checks, the ordering of the points, and the trial dialog's check.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/point_editor_rules.h"
#include "core/trial_dialog_rules.h"

namespace zorvel {
namespace {

TEST(TrialDialogRules, AcceptsTheKindsRangeInclusive) {
    struct Case {
        FitKind kind;
        const char* text;
        bool accepted;
        const char* message;
    };
    // The rows sit on and just outside both limits, since the limits themselves are accepted. The
    // nan row matters because NaN compares false with either limit, so a check for being too low
    // or too high would let it through.
    const Case cases[] = {
        {FitKind::Action, "4.9", false, "Please enter a number between 5 and 150."},
        {FitKind::Action, "5", true, ""},
        {FitKind::Action, "150", true, ""},
        {FitKind::Action, "150.01", false, "Please enter a number between 5 and 150."},
        {FitKind::Action, "abc", false, "Please enter a number."},
        {FitKind::Action, "", false, "Please enter a number."},
        {FitKind::Resting, "0.0001", true, ""},
        {FitKind::Resting, "1", true, ""},
        {FitKind::Resting, " 0.5 ", true, ""},
        {FitKind::Resting, "0", false, "Please enter a number between 0.0001 and 1."},
        {FitKind::Resting, "0,5", false, "Please enter a number."},  // decimal point only
        {FitKind::Resting, "nan", false, "Please enter a number."},
    };
    for (const Case& c : cases) {
        const ValueCheck check = CheckTrialValue(c.text, c.kind);
        EXPECT_EQ(check.accepted, c.accepted) << c.text;
        EXPECT_EQ(check.message, c.message) << c.text;
    }
    EXPECT_DOUBLE_EQ(CheckTrialValue("0.0001", FitKind::Resting).value, 0.0001);
    // The value a trial starts from differs by kind, and both lie inside their accepted ranges.
    EXPECT_DOUBLE_EQ(TrialRangeOf(FitKind::Resting).initial, 0.1);
    EXPECT_DOUBLE_EQ(TrialRangeOf(FitKind::Action).initial, 10.0);
}

TEST(TrialDialogRules, ExplanationEndsWithTheKindsRange) {
    const std::string action = TrialExplanation(FitKind::Action);
    // With 0 as the start of the backward search only a match at the very beginning counts.
    EXPECT_EQ(action.rfind("At this point, we want to fit the Data", 0), 0U);
    EXPECT_NE(action.find("Permeability Ratio P\200N\200a / P\200K .\nEnter a trial value below."),
              std::string::npos);
    // The explanation writes its limits with one decimal, 5.0 and 150.0, while the refusal
    // messages say 5 and 150. The two texts have to be kept apart.
    EXPECT_TRUE(action.ends_with(
        "\nFor Action Potentials, the P\200N\200a / P\200K value should be between 5.0 and 150.0"));
    EXPECT_TRUE(TrialExplanation(FitKind::Resting)
                    .ends_with("\nFor Resting Potentials, the P\200N\200a / P\200K value should be "
                               "between 0.0001 and 1.0"));
}

// The texts are checked in the order x, v, sem, and the first refusal decides both the column and
// the message. In the refused rows the other columns are valid, so the column reported is the one
// at fault.
TEST(PointEditorRules, ChecksEachColumnInTurn) {
    struct Case {
        FitKind kind;
        const char* x;
        const char* v;
        const char* sem;
        bool accepted;
        PointColumn column;
        const char* message;
    };
    constexpr FitKind R = FitKind::Resting;
    constexpr FitKind A = FitKind::Action;
    // The upper limit depends on the kind: 155.5 for resting points and 150.5 for action points.
    // The limit itself is accepted, whereas 0 is refused.
    const char* const restingRange = "Please enter a number between 0 and 155.5.";
    const char* const actionRange = "Please enter a number between 0 and 150.5.";
    // V may run from -1000 to 1000 and the error from 0 to 1000, with 0 allowed as an error. A
    // comma is refused as a decimal mark in these columns too.
    const Case cases[] = {
        {R, "5", "-85.5", "1.2", true, PointColumn::Sem, ""},
        {R, "0.001", "0", "0", true, PointColumn::Sem, ""},
        {R, "155.5", "0", "0", true, PointColumn::Sem, ""},
        {A, "150.5", "40", "1", true, PointColumn::Sem, ""},
        // Concentrations the graph cannot show: none, beyond the solution's cations.
        {R, "0", "0", "0", false, PointColumn::X, restingRange},
        {R, "-1", "1", "1", false, PointColumn::X, restingRange},
        {R, "155.6", "1", "1", false, PointColumn::X, restingRange},
        {R, "1000", "1", "1", false, PointColumn::X, restingRange},
        {A, "0", "1", "1", false, PointColumn::X, actionRange},
        {A, "151", "1", "1", false, PointColumn::X, actionRange},
        {R, "", "1", "1", false, PointColumn::X, "Please enter a number."},
        {R, "5", "1,5", "1", false, PointColumn::V, "Please enter a number."},
        {R, "5", "-1001", "1", false, PointColumn::V,
         "Please enter a number between -1000 and 1000."},
        {R, "5", "1", "-0.1", false, PointColumn::Sem, "Please enter a number between 0 and 1000."},
        {A, "5", "1", "x", false, PointColumn::Sem, "Please enter a number."},
    };
    for (const Case& c : cases) {
        const PointCheck check = CheckPointTexts(c.kind, c.x, c.v, c.sem);
        EXPECT_EQ(check.accepted, c.accepted) << c.x << " " << c.v << " " << c.sem;
        EXPECT_EQ(check.message, c.message) << c.x << " " << c.v << " " << c.sem;
        // The column carries meaning only for a refusal, so the Sem entries in the accepted rows
        // of the table are not compared.
        if (!c.accepted) {
            EXPECT_EQ(check.column, c.column);
        }
    }
    const PointCheck ok = CheckPointTexts(R, "5", "-85.5", "1.25");
    // The -1 says that the row does not come from a stored record.
    EXPECT_EQ(ok.row, (PointRow{5.0, -85.5, 1.25, -1}));
    // The editor names the refused cell.
    EXPECT_EQ(PointCellMessage(R, 2, CheckPointTexts(R, "200", "1", "1")),
              std::string("Row 3, [K]o (mM):\n") + restingRange);
}

// Each test gets a new document, so the point counts and records set by one do not reach another.
class PointRows : public ::testing::Test {
protected:
    Document doc{Preferences{}};
};

TEST_F(PointRows, StoredRowsKeepTheOtherValuesOfTheirRecords) {
    doc.actionGraph.pointCount = 2;
    // The values run concentration, measured potential, error, then trial value, with ko last.
    // Distinct numbers show which record a value came from.
    doc.actionGraph.points[0] = {10, 20, 1, 21, 22, 23, 24, 25, 26};
    doc.actionGraph.points[1] = {50, 40, 2, 41, 42, 43, 44, 45, 46};
    // The fourth value of a loaded row is the position of its record. It travels with the row
    // through deletions and lets storing find the values that the editor does not show.
    std::vector<PointRow> rows = LoadPointRows(doc, FitKind::Action);
    ASSERT_EQ(rows, (std::vector<PointRow>{{10, 20, 1, 0}, {50, 40, 2, 1}}));
    // The student deletes the first row, changes the second and adds one.
    rows.erase(rows.begin());
    // After the deletion this row stands first but still refers to record 1.
    rows[0].v = 45;
    rows.push_back({100, 50, 3, -1});
    StorePointRows(doc, FitKind::Action, rows);
    ASSERT_EQ(doc.actionGraph.pointCount, 2);
    // The edited potential is 45, while the trial value 41 and ko 46 come from record 1, now moved
    // to slot 0.
    const ActionPoint& kept = doc.actionGraph.points[0];
    EXPECT_EQ(kept.nao, 50);
    EXPECT_EQ(kept.vexp, 45);
    EXPECT_EQ(kept.sem, 2);
    EXPECT_EQ(kept.vtrial, 41);
    EXPECT_EQ(kept.ko, 46);
    // This slot held record 1 before. A new row must start with zeros there and not inherit the 41
    // and 46 left behind.
    const ActionPoint& added = doc.actionGraph.points[1];
    EXPECT_EQ(added.nao, 100);
    EXPECT_EQ(added.vtrial, 0);
    EXPECT_EQ(added.ko, 0);
}

TEST_F(PointRows, CountIsHeldWithinTheArray) {
    doc.restingGraph.pointCount = 150;  // as a damaged file might hold
    // A count outside the array is brought to the nearest limit: 150 reads as 100 rows and -4 as
    // none. Storing 130 rows likewise keeps 100.
    EXPECT_EQ(LoadPointRows(doc, FitKind::Resting).size(), 100U);
    doc.restingGraph.pointCount = -4;
    EXPECT_TRUE(LoadPointRows(doc, FitKind::Resting).empty());
    std::vector<PointRow> many(130, PointRow{1, 2, 3, -1});
    StorePointRows(doc, FitKind::Resting, many);
    EXPECT_EQ(doc.restingGraph.pointCount, 100);
    StorePointRows(doc, FitKind::Resting, {});
    EXPECT_EQ(doc.restingGraph.pointCount, 0);
}

TEST_F(PointRows, SortedByConcentrationWithTheirWholeRecords) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    doc.restingGraph.pointCount = 5;
    doc.restingGraph.points[0] = {20, -40, 1, 1, 0, 0, 0, 0};
    // NaN breaks the ordering that a plain less-than comparison gives a sort, so it needs a place
    // of its own, after the numbers.
    doc.restingGraph.points[1] = {nan, -1, 1, 2, 0, 0, 0, 0};
    doc.restingGraph.points[2] = {0.5, -100, 1, 3, 0, 0, 0, 0};
    doc.restingGraph.points[3] = {5, -80, 1, 4, 0, 0, 0, 0};
    // Equal in concentration to the point before it. The two must keep their order, which the
    // trial values 4 and 5 make visible.
    doc.restingGraph.points[4] = {5, -81, 1, 5, 0, 0, 0, 0};
    doc.restingGraph.points[5] = {1, 1, 1, 6, 0, 0, 0, 0};  // beyond the count: untouched
    SortPointsByConcentration(doc, FitKind::Resting);
    std::vector<double> ko;
    std::vector<double> vtrial;
    for (int i = 0; i < 6; ++i) {
        ko.push_back(doc.restingGraph.points[static_cast<std::size_t>(i)].ko);
        vtrial.push_back(doc.restingGraph.points[static_cast<std::size_t>(i)].vtrial);
    }
    // Stops before the NaN, which is unequal even to itself and would fail a vector comparison.
    EXPECT_EQ((std::vector<double>(ko.begin(), ko.begin() + 4)),
              (std::vector<double>{0.5, 5, 5, 20}));
    EXPECT_TRUE(std::isnan(ko[4]));
    EXPECT_EQ(ko[5], 1);
    // The fourth value of each record serves as a tag: 0.5 brings 3, the two fives 4 and 5, 20
    // brings 1, NaN brings 2, and the sixth record stays in place.
    EXPECT_EQ(vtrial, (std::vector<double>{3, 4, 5, 1, 2, 6}));
}

}  // namespace
}  // namespace zorvel
