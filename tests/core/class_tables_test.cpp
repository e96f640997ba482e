// The class tables: CSV fields, exact numbers, and which document value lands in which column.
#include "core/class_tables.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/csv.h"
#include "core/document.h"
#include "core/sample_documents.h"

namespace zorvel {
namespace {

// A comma, a double quote, CR or LF forces quoting, and inner quotes are doubled, so a lone quote
// is written as four. Spaces at the ends do not force it.
TEST(Csv, QuotesExactlyTheFieldsThatNeedIt) {
    struct Case {
        const char* field;
        const char* written;
    };
    for (const Case c :
         {Case{"plain", "plain"}, Case{"", ""}, Case{" spaced out ", " spaced out "},
          Case{"a,b", "\"a,b\""}, Case{"say \"hi\"", "\"say \"\"hi\"\"\""},
          Case{"two\nlines", "\"two\nlines\""}, Case{"cr\r", "\"cr\r\""}, Case{"\"", "\"\"\"\""}}) {
        std::string out;
        AppendCsvField(out, c.field);
        EXPECT_EQ(out, c.written) << c.field;
    }
    std::string record;
    AppendCsvRecord(record, std::vector<std::string>{"x", "", "y,z", ""});
    // An empty field leaves nothing between its commas, and the record ends in CR LF whatever the
    // platform.
    EXPECT_EQ(record, "x,,\"y,z\",\r\n");
}

// Whatever locale the process has, numbers carry a '.' and read back bit for bit.
TEST(Csv, NumbersAreShortestAndExactInAnyLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied, because the next setlocale call may overwrite the returned string.
    const std::string saved = old != nullptr ? old : "C";
    // A missing German locale is only noted here; the checks still run and the skip is reported at
    // the end.
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    struct Case {
        double value;
        const char* text;
    };
    // Each finite text is the shortest that reads back as the same double: 0.1 needs one digit, a
    // third needs sixteen.
    const std::vector<Case> cases = {{5, "5"},
                                     {-85.9, "-85.9"},
                                     {0.1, "0.1"},
                                     {293.16, "293.16"},
                                     {-0.0, "-0"},
                                     {1e300, "1e+300"},
                                     {1.0 / 3.0, "0.3333333333333333"},
                                     {std::numeric_limits<double>::denorm_min(), "5e-324"},
                                     {std::numeric_limits<double>::infinity(), "inf"},
                                     {std::numeric_limits<double>::quiet_NaN(), "nan"}};
    // Texts are made while the German locale is active, if there is one; the old one returns
    // before they are compared.
    std::vector<std::string> texts;
    for (const Case& c : cases) texts.push_back(ShortestNumber(c.value));
    std::setlocale(LC_ALL, saved.c_str());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(texts[i], cases[i].text);
        if (!std::isfinite(cases[i].value)) continue;
        double back = 0;
        std::from_chars(texts[i].data(), texts[i].data() + texts[i].size(), back);
        EXPECT_TRUE(testing::Same(back, cases[i].value)) << texts[i];
    }
    if (!german) GTEST_SKIP() << "no German locale installed: only the C locale was tried";
}

// The values in a record differ, so a field in the wrong column shows up. Record order is not
// column order: the 153 that ends the first resting record lands in the sixth column, and the
// action record's -85.75 is written before its 40.5.
TEST(ClassTables, GroupRowsPutEachResultFieldInItsColumn) {
    Document doc(DefaultPreferences());
    doc.prefs.computerId = 31;
    doc.resting.results.push_back(
        std::make_unique<RestingResult>(RestingResult{2.5, -80.25, 1.5, 5, -100.5, 55.25, 153}));
    doc.resting.results.push_back(
        std::make_unique<RestingResult>(RestingResult{20, -40, 0, 1, -50, 50, 135.5}));
    doc.action.results.push_back(
        std::make_unique<ActionResult>(ActionResult{75, 12.5, 2.25, 4, -88, 40.5, -85.75, 75.5}));
    const std::vector<TableRow> rows = GroupRows("class/a b.zv", doc);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0], (TableRow{"class/a b.zv", "31", "resting", "1", "2.5", "153", "", "-80.25",
                                 "1.5", "5", "", "-100.5", "55.25"}));
    // Numbering runs within a kind: the second resting result is 2, and the first action result
    // starts again at 1.
    EXPECT_EQ(rows[1][3], "2");
    // The 5 in the fifth column comes from no field of the action record.
    EXPECT_EQ(rows[2], (TableRow{"class/a b.zv", "31", "action", "1", "5", "75", "75.5", "12.5",
                                 "2.25", "4", "-88", "-85.75", "40.5"}));
    for (const TableRow& row : rows) EXPECT_EQ(row.size(), kGroupColumns.size());
    // The tool's CSV text is those rows, quoted where needed.
    std::string expected;
    for (const TableRow& row : GroupRows("a, \"b\".zv", doc)) AppendCsvRecord(expected, row);
    std::string csv;
    AppendGroupCsv(csv, "a, \"b\".zv", doc);
    EXPECT_EQ(csv, expected);
    EXPECT_TRUE(csv.starts_with("\"a, \"\"b\"\".zv\",31,resting,1,2.5,153,,-80.25,")) << csv;
    EXPECT_TRUE(GroupRows("empty.zv", Document(DefaultPreferences())).empty());
}

TEST(ClassTables, FitRowsMarkTheBestTrialByTheFilesSemChoice) {
    Document doc(DefaultPreferences());
    doc.prefs.computerId = -4;
    // The two trials rank differently: by the plain score 3 beats 5 and ratio 0.02 wins, by the
    // weighted score 2 beats 4 and 0.01 wins.
    doc.restingGraph.trials.push_back(
        std::make_unique<CurveFitTrial>(CurveFitTrial{0.01, 5, 2, 0}));
    doc.restingGraph.trials.push_back(
        std::make_unique<CurveFitTrial>(CurveFitTrial{0.02, 3, 4, 0}));
    doc.restingGraph.pointCount = 2;
    doc.restingGraph.points[0] = {1, -95, 1, 0, 0, 0, 0, 0};
    doc.restingGraph.points[1] = {10, -60, 2, 0, 0, 0, 0, 0};
    for (const bool sem : {true, false}) {
        doc.prefs.allowForSem = sem ? 1 : 0;
        const FitSummary fit = SummariseFit(doc, FitKind::Resting);
        // The optimum comes from the points and need not equal a trial's ratio, so its columns are
        // compared with a direct call and not with fixed text.
        const auto optimum = FindOptimumRatio(doc, FitKind::Resting, sem);
        ASSERT_TRUE(optimum);
        EXPECT_EQ(FitRow("f.zv", doc.prefs.computerId, fit),
                  (TableRow{"f.zv", "-4", "resting", "2", "2", sem ? "1" : "0",
                            sem ? "0.01" : "0.02", sem ? "2" : "3", ShortestNumber(optimum->p),
                            ShortestNumber(optimum->score)}));
    }
    // No trials and no points: the trial and optimum columns are empty.
    EXPECT_EQ(FitRow("f.zv", 7, SummariseFit(doc, FitKind::Action)),
              (TableRow{"f.zv", "7", "action", "0", "0", "0", "", "", "", ""}));
}

TEST(ClassTables, MedianOfOddEvenAndEmptySets) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The input need not be sorted, and an even count gives the mean of the middle two: 0.02 and
    // 0.03 give 0.025. NaNs are dropped first, so 5 and 1 give 3. With nothing left the result is
    // no value at all, not 0.
    EXPECT_EQ(Median({3, 1, 2}), 2.0);
    EXPECT_EQ(Median({0.02, 0.01, 0.04, 0.03}), 0.025);
    EXPECT_EQ(Median({5, nan, 1}), 3.0);
    EXPECT_EQ(Median({}), std::nullopt);
    EXPECT_EQ(Median({nan}), std::nullopt);
}

}  // namespace
}  // namespace zorvel
