/*
 * Pins down the layout of a saved document byte by byte. The tests fill a document, serialize it
 * and compare the result with bytes assembled in an Expected, in the order the file must have: a
 * 528-byte header, five object lists, points, trials, curves and the bilayer. The first object of
 * a class carries a class header and later ones a reference to the class's index, so what precedes
 * an object can change its bytes. The two tests with very long lists also parse the file back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/document.h"
#include "core/document_file.h"
#include "core/expected_bytes.h"
#include "core/sample_documents.h"

namespace zorvel {
namespace {

using testing::BytesAt;
using testing::Expected;
using testing::MakeTrace;

std::vector<std::uint8_t> Slice(const std::vector<std::uint8_t>& bytes, std::size_t from,
                                std::size_t count) {
    // EXPECT_LE reports a failure but does not stop the test, so the range is checked again to
    // keep the iterators inside the vector.
    EXPECT_LE(from + count, bytes.size());
    if (from + count > bytes.size()) {
        return {};
    }
    return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
            bytes.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// Everything after the object lists of an otherwise empty document.
void EmptyTail(Expected& e, const Document& doc) {
    // In order: the two point counts, the fit flag and trial count of each graph, the two curve
    // counts and the bilayer. With 640 bytes of samples this makes 680, and 528 + 10 + 680 = 1218.
    e.I32(0)
        .I32(0)
        .I32(0)
        .U16(0)
        .I32(0)
        .U16(0)
        .I32(0)
        .I32(0)
        .F64(doc.bilayer.vm)
        .I32(doc.bilayer.vmShown);
    for (double v : doc.bilayer.trace.samples) {
        e.F64(v);
    }
}

TEST(ZvLayoutTest, EmptyDocumentIs1218BytesItemByItem) {
    Document doc(DefaultPreferences());
    Expected e;
    e.I32(1);
    e.Bytes({0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0});
    e.Bytes(std::vector<std::uint8_t>(396, 0));
    // Nine doubles, the showEqLines flag and four more doubles follow the first 420 bytes: 420 +
    // 72 + 4 + 32 = 528.
    e.F64(0).F64(0.5).F64(5.0).F64(155.0).F64(150.0).F64(293.16).F64(0).F64(0).F64(0);
    e.I32(0).F64(1.0).F64(1.0).F64(0).F64(0);
    ASSERT_EQ(e.size(), 528U);
    e.U16(0).U16(0).U16(0).U16(0).U16(0);
    EmptyTail(e, doc);
    EXPECT_EQ(e.size(), 1218U);
    EXPECT_EQ(SerializeDocument(doc), e.bytes());
}

TEST(ZvLayoutTest, HeaderHoldsTheValuesInFileOrder) {
    Document doc(DefaultPreferences());
    doc.prefs.computerId = 0x01020304;
    // Listed in file order and given the values 100 to 112, all different, so that two swapped
    // members show up. The first nine go before showEqLines and the last four after it.
    double* members[] = {&doc.resting.ratio,  &doc.resting.ko,         &doc.action.ko,
                         &doc.resting.nao,    &doc.action.nao,         &doc.temperature,
                         &doc.action.cholo,   &doc.experiment.ekGroup, &doc.experiment.enaGroup,
                         &doc.experiment.ek,  &doc.experiment.ena,     &doc.action.peakRatio,
                         &doc.action.ahpRatio};
    for (std::size_t i = 0; i < std::size(members); ++i) {
        *members[i] = 100.0 + static_cast<double>(i);
    }
    doc.experiment.showEqLines = true;
    doc.experiment.active = true;       // not saved
    doc.experiment.scrollToEnd = true;  // not saved
    Expected e;
    // computerId 0x01020304 is expected as 4, 3, 2, 1, because the low byte comes first.
    e.I32(1).Bytes({0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 1, 0, 0, 0, 4, 3, 2, 1, 5, 0, 0, 0});
    e.Bytes(std::vector<std::uint8_t>(396, 0));
    for (int i = 0; i < 9; ++i) {
        e.F64(100.0 + i);
    }
    e.I32(1);
    for (int i = 9; i < 13; ++i) {
        e.F64(100.0 + i);
    }
    const auto bytes = SerializeDocument(doc);
    ASSERT_EQ(bytes.size(), 1218U);
    EXPECT_EQ(Slice(bytes, 0, 528), e.bytes());
}

TEST(ZvLayoutTest, OneRestingResultMakes1290Bytes) {
    Document doc(DefaultPreferences());
    // The first object adds 72 bytes: a 20-byte class header (three WORDs and a 14-letter name)
    // and a 52-byte record.
    doc.resting.results.push_back(std::make_unique<RestingResult>());
    EXPECT_EQ(SerializeDocument(doc).size(), 1290U);
}

RestingResult Resting(double base, std::int32_t n) {
    return {base + 1, base + 2, base + 3, n, base + 4, base + 5, base + 6};
}

// Six doubles and a 4-byte n make 52 bytes, with no padding after n.
void PutResting(Expected& e, const RestingResult& r) {
    e.F64(r.ko).F64(r.vm).F64(r.sem).I32(r.n).F64(r.ek).F64(r.ena).F64(r.nao);
}

void PutTrace(Expected& e, const CroTrace& t) {
    for (double v : t.samples) {
        e.F64(v);
    }
}

TEST(ZvLayoutTest, WorkedExampleTwoRestingResultsAndOneRestingTrace) {
    Document doc(DefaultPreferences());
    doc.resting.results.push_back(std::make_unique<RestingResult>(Resting(10, 5)));
    doc.resting.results.push_back(std::make_unique<RestingResult>(Resting(20, -3)));
    doc.resting.traces.push_back(std::make_unique<CroTrace>(MakeTrace(1)));

    Expected e;
    e.U16(2).NewClass("CRestingResult");
    PutResting(e, *doc.resting.results[0]);
    // Classes and objects draw on one index that starts at 1: the class is 1 and the two results
    // are 2 and 3. A reference is the class index with bit 15 set, hence 0x8001. The trace class
    // below gets index 4.
    e.U16(0x8001);
    PutResting(e, *doc.resting.results[1]);
    e.U16(0).U16(0).U16(1).NewClass("C_CRO_Trace");
    PutTrace(e, *doc.resting.traces[0]);
    e.U16(0);
    EmptyTail(e, doc);

    const auto bytes = SerializeDocument(doc);
    ASSERT_EQ(bytes.size(), 528 + e.size());
    EXPECT_TRUE(BytesAt(bytes, 528, e.bytes()));
}

// The worked example with a first trial added: its class takes index 6, the action trial
// refers to it as 0x8006.
TEST(ZvLayoutTest, WorkedExampleWithAFirstTrial) {
    Document doc(DefaultPreferences());
    doc.resting.results.push_back(std::make_unique<RestingResult>(Resting(10, 5)));
    doc.resting.results.push_back(std::make_unique<RestingResult>(Resting(20, -3)));
    doc.resting.traces.push_back(std::make_unique<CroTrace>(MakeTrace(1)));
    doc.restingGraph.trials.push_back(std::make_unique<CurveFitTrial>(CurveFitTrial{1, 2, 3, 4}));
    doc.actionGraph.trials.push_back(std::make_unique<CurveFitTrial>(CurveFitTrial{5, 6, 7, 8}));

    const auto bytes = SerializeDocument(doc);
    // Adds up what precedes the resting trials: the results, two empty lists, the trace list (17
    // is a class header with an 11-letter name), another empty list, two point counts and the fit
    // flag. That is 528 + 805 = 1333.
    const std::size_t trials = 528 + (2 + 72 + 54) + 2 + 2 + (2 + 17 + 640) + 2 + 8 + 4;
    Expected e;
    // The class header is spelled out as raw bytes here: tag 0xFFFF, schema 1 and name length 14,
    // low byte first.
    e.U16(1).Bytes({0xFF, 0xFF, 0x01, 0x00, 0x0E, 0x00}).Text("CCurveFitTrial");
    e.F64(1).F64(2).F64(3).F64(4).I32(0).U16(1).Bytes({0x06, 0x80}).F64(5).F64(6).F64(7).F64(8);
    EXPECT_TRUE(BytesAt(bytes, trials, e.bytes()));
}

// Classes and objects share one index across all lists: the later trace refers to class 4 and
// is object 6, so the first trial's class takes index 7 and the action trials refer to it.
TEST(ZvLayoutTest, IndicesKeepCountingAcrossLists) {
    Document doc(DefaultPreferences());
    doc.resting.results.push_back(std::make_unique<RestingResult>(Resting(10, 5)));
    doc.resting.results.push_back(std::make_unique<RestingResult>(Resting(20, 4)));
    doc.resting.traces.push_back(std::make_unique<CroTrace>(MakeTrace(1)));
    doc.action.traces.push_back(std::make_unique<CroTrace>(MakeTrace(2)));
    doc.restingGraph.trials.push_back(std::make_unique<CurveFitTrial>(CurveFitTrial{1, 2, 3, 4}));
    doc.actionGraph.trials.push_back(std::make_unique<CurveFitTrial>(CurveFitTrial{5, 6, 7, 8}));
    doc.actionGraph.trials.push_back(std::make_unique<CurveFitTrial>(CurveFitTrial{9, 10, 11, 12}));
    doc.action.results.clear();
    doc.restingGraph.fitDone = true;
    doc.actionGraph.fitDone = true;

    Expected e;
    e.U16(2).NewClass("CRestingResult");
    PutResting(e, *doc.resting.results[0]);
    e.U16(0x8001);
    PutResting(e, *doc.resting.results[1]);
    e.U16(0).U16(0).U16(1).NewClass("C_CRO_Trace");
    PutTrace(e, *doc.resting.traces[0]);
    e.U16(1).U16(0x8004);
    PutTrace(e, *doc.action.traces[0]);
    e.I32(0).I32(0);                                                         // no points
    e.I32(1).U16(1).NewClass("CCurveFitTrial").F64(1).F64(2).F64(3).F64(4);  // index 7, object 8
    e.I32(1).U16(2).U16(0x8007).F64(5).F64(6).F64(7).F64(8);
    e.U16(0x8007).F64(9).F64(10).F64(11).F64(12);

    const auto bytes = SerializeDocument(doc);
    EXPECT_TRUE(BytesAt(bytes, 528, e.bytes()));
    // What remains is two curve counts (8), vm with vmShown (12) and 80 samples (640).
    EXPECT_EQ(bytes.size(), 528 + e.size() + 8 + 12 + 640);
}

// Unlike list elements, points and curve entries have no class header or reference. An I32 count
// is followed by bare doubles: 8 for a resting point, 9 for an action point and 3 for a curve
// entry.
TEST(ZvLayoutTest, ActionResultFieldsAndPointAndCurveRecordsAreRaw) {
    Document doc(DefaultPreferences());
    doc.action.results.push_back(
        std::make_unique<ActionResult>(ActionResult{1, 2, 3, 44, 5, 6, 7, 8}));
    doc.restingGraph.pointCount = 1;
    doc.restingGraph.points[0] = {11, 12, 13, 14, 15, 16, 17, 18};
    doc.restingGraph.points[1] = {99, 99, 99, 99, 99, 99, 99, 99};  // beyond the count: not saved
    doc.actionGraph.pointCount = 2;
    doc.actionGraph.points[0] = {21, 22, 23, 24, 25, 26, 27, 28, 29};
    doc.actionGraph.points[1] = {31, 32, 33, 34, 35, 36, 37, 38, 39};
    doc.restingGraph.curveCount = 1;
    doc.restingGraph.curve[0] = {41, 42, 43};
    doc.actionGraph.curveCount = 2;
    doc.actionGraph.curve[0] = {51, 52, 53};
    doc.actionGraph.curve[1] = {54, 55, 56};

    Expected e;
    e.U16(0)
        .U16(1)
        .NewClass("CActionResult")
        .F64(1)
        .F64(2)
        .F64(3)
        .I32(44)
        .F64(5)
        .F64(6)
        .F64(7)
        .F64(8);
    e.U16(0).U16(0).U16(0);
    e.I32(1);
    for (int v = 11; v <= 18; ++v) e.F64(v);
    e.I32(2);
    for (int v = 21; v <= 29; ++v) e.F64(v);
    for (int v = 31; v <= 39; ++v) e.F64(v);
    // Fit flag and trial count, first for the resting graph and then for the action graph.
    e.I32(0).U16(0).I32(0).U16(0);
    e.I32(1).F64(41).F64(42).F64(43);
    e.I32(2).F64(51).F64(52).F64(53).F64(54).F64(55).F64(56);

    const auto bytes = SerializeDocument(doc);
    EXPECT_TRUE(BytesAt(bytes, 528, e.bytes()));
    EXPECT_EQ(bytes.size(), 528 + e.size() + 652);
}

// Lists of 65535 elements and more carry WORD 0xFFFF and then the count as a DWORD.
TEST(ZvLayoutTest, CountFormChangesAt65535) {
    struct Case {
        std::uint32_t count;
        std::vector<std::uint8_t> countBytes;
    };
    // The WORD 0xFFFF marks the long form, so 65534 is the last count that fits the short one.
    // 70000 is 0x00011170, stored low byte first.
    const Case cases[] = {
        {65534, {0xFE, 0xFF}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Document doc(DefaultPreferences());
        for (std::uint32_t i = 0; i < c.count; ++i) {
            doc.restingGraph.trials.push_back(
                std::make_unique<CurveFitTrial>(CurveFitTrial{static_cast<double>(i), 0, 0, 0}));
        }
        const auto bytes = SerializeDocument(doc);
        // Five empty lists take 10 bytes, then come two point counts and the resting fit flag,
        // which puts the list at offset 550.
        constexpr std::size_t kTrialList = 528 + 10 + 4 + 4 + 4;
        EXPECT_TRUE(BytesAt(bytes, kTrialList, c.countBytes));
        EXPECT_EQ(Slice(bytes, kTrialList + c.countBytes.size(), 2),
                  (std::vector<std::uint8_t>{0xFF, 0xFF}));
        // Starts from the empty file's 1218 bytes and swaps the 2-byte trial count for its new
        // form. A trial costs 34 bytes, a 2-byte reference and four doubles, but the first has a
        // 20-byte class header in place of the reference. For 65534 trials this gives 2229392.
        EXPECT_EQ(bytes.size(), 1218 - 2 + c.countBytes.size() + 6 + 14 + 34 * c.count - 2);

        Document back(DefaultPreferences());
        ASSERT_EQ(ParseDocument(bytes, back), std::nullopt);
        ASSERT_EQ(back.restingGraph.trials.size(), c.count);
        EXPECT_EQ(back.restingGraph.trials.back()->p, c.count - 1.0);
    }
}

// A class whose index is 0x7FFF or more is referred to by WORD 0x7FFF and a DWORD with bit 31.
TEST(ZvLayoutTest, LateClassReferenceUsesTheDwordForm) {
    struct Case {
        std::uint32_t classIndex;
        std::vector<std::uint8_t> reference;
    };
    // Setting bit 15 on 0x7FFF would give 0xFFFF, the tag of a new class, so the short form ends
    // at 0x7FFE. The long form of 0x7FFF is the WORD 0x7FFF and then the DWORD 0x80007FFF.
    const Case cases[] = {
        {0x7FFE, {0xFE, 0xFF}},
        {0x7FFF, {0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x80}},
        {0x8000, {0xFF, 0x7F, 0x00, 0x80, 0x00, 0x80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classIndex);
        // Class 1 and objects 2..k+1 are resting results; ActionResult takes index k + 2.
        const std::size_t k = c.classIndex - 2;
        Document doc(DefaultPreferences());
        for (std::size_t i = 0; i < k; ++i) {
            doc.resting.results.push_back(std::make_unique<RestingResult>());
        }
        for (int i = 0; i < 3; ++i) {
            doc.action.results.push_back(
                std::make_unique<ActionResult>(ActionResult{1.0 + i, 0, 0, i, 0, 0, 0, 0}));
        }
        const auto bytes = SerializeDocument(doc);
        const std::size_t restList = 2 + 72 + (k - 1) * 54;
        // Start of the second action result, the first one to use a reference. After the resting
        // list come the count (2), the class header (6 + 13) and the first record (60).
        const std::size_t second = 528 + restList + 2 + 6 + 13 + 60;
        EXPECT_TRUE(BytesAt(bytes, second, c.reference));
        // The third result must refer to the class in the same form again.
        EXPECT_EQ(Slice(bytes, second + c.reference.size() + 60, c.reference.size()), c.reference);

        Document back(DefaultPreferences());
        ASSERT_EQ(ParseDocument(bytes, back), std::nullopt);
        ASSERT_EQ(back.action.results.size(), 3U);
        EXPECT_EQ(back.action.results[2]->nao, 3.0);
        EXPECT_EQ(back.resting.results.size(), k);
    }
}

}  // namespace
}  // namespace zorvel
