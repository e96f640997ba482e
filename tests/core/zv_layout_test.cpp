#include <gtest/gtest.h>

#include <memory>

#include "core/document.h"
#include "core/document_file.h"
#include "core/expected_bytes.h"
#include "core/sample_documents.h"

namespace zorvel {
namespace {

using testing::BytesAt;
using testing::DefaultPrefs;
using testing::Expected;
using testing::MakeTrace;

std::vector<std::uint8_t> Slice(const std::vector<std::uint8_t>& bytes, std::size_t from,
                                std::size_t count) {
    EXPECT_LE(from + count, bytes.size());
    if (from + count > bytes.size()) {
        return {};
    }
    return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
            bytes.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// Everything after the object lists of an otherwise empty document.
void EmptyTail(Expected& e, const CZorvelDoc& doc) {
    e.I32(0)
        .I32(0)
        .I32(0)
        .U16(0)
        .I32(0)
        .U16(0)
        .I32(0)
        .I32(0)
        .F64(doc.m_BilayerVm)
        .I32(doc.m_bBilayerVm);
    for (double v : doc.m_BilayerTrace.m_Samples) {
        e.F64(v);
    }
}

TEST(ZvLayoutTest, EmptyDocumentIs1218BytesItemByItem) {
    CZorvelDoc doc(DefaultPrefs());
    Expected e;
    e.I32(1);
    e.Bytes({0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0});
    e.Bytes(std::vector<std::uint8_t>(396, 0));
    e.F64(0).F64(0.5).F64(5.0).F64(155.0).F64(150.0).F64(293.16).F64(0).F64(0).F64(0);
    e.I32(0).F64(1.0).F64(1.0).F64(0).F64(0);
    ASSERT_EQ(e.size(), 528U);
    e.U16(0).U16(0).U16(0).U16(0).U16(0);
    EmptyTail(e, doc);
    EXPECT_EQ(e.size(), 1218U);
    EXPECT_EQ(SerializeDocument(doc), e.bytes());
}

TEST(ZvLayoutTest, HeaderHoldsTheValuesInFileOrder) {
    CZorvelDoc doc(DefaultPrefs());
    doc.m_Prefs.computerId = 0x01020304;
    double* members[] = {&doc.m_RestRatio, &doc.m_KoRest, &doc.m_KoAction,    &doc.m_NaoRest,
                         &doc.m_NaoAction, &doc.m_Temp,   &doc.m_CholoAction, &doc.m_EKGroup,
                         &doc.m_ENaGroup,  &doc.m_EK,     &doc.m_ENa,         &doc.m_PeakRatio,
                         &doc.m_AhpRatio};
    for (std::size_t i = 0; i < std::size(members); ++i) {
        *members[i] = 100.0 + static_cast<double>(i);
    }
    doc.m_bShowEqLines = 1;
    doc.m_bExptActive = 1;   // not saved
    doc.m_bScrollToEnd = 1;  // not saved
    Expected e;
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
    CZorvelDoc doc(DefaultPrefs());
    doc.m_RestResults.push_back(std::make_unique<CRestingResult>());
    EXPECT_EQ(SerializeDocument(doc).size(), 1290U);
}

CRestingResult Resting(double base, std::int32_t n) {
    return {base + 1, base + 2, base + 3, n, base + 4, base + 5, base + 6};
}

void PutResting(Expected& e, const CRestingResult& r) {
    e.F64(r.m_Ko).F64(r.m_Vm).F64(r.m_SEM).I32(r.m_n).F64(r.m_EK).F64(r.m_ENa).F64(r.m_Nao);
}

void PutTrace(Expected& e, const C_CRO_Trace& t) {
    for (double v : t.m_Samples) {
        e.F64(v);
    }
}

TEST(ZvLayoutTest, WorkedExampleTwoRestingResultsAndOneRestingTrace) {
    CZorvelDoc doc(DefaultPrefs());
    doc.m_RestResults.push_back(std::make_unique<CRestingResult>(Resting(10, 5)));
    doc.m_RestResults.push_back(std::make_unique<CRestingResult>(Resting(20, -3)));
    doc.m_RestTraces.push_back(std::make_unique<C_CRO_Trace>(MakeTrace(1)));

    Expected e;
    e.U16(2).NewClass("CRestingResult");
    PutResting(e, *doc.m_RestResults[0]);
    e.U16(0x8001);
    PutResting(e, *doc.m_RestResults[1]);
    e.U16(0).U16(0).U16(1).NewClass("C_CRO_Trace");
    PutTrace(e, *doc.m_RestTraces[0]);
    e.U16(0);
    EmptyTail(e, doc);

    const auto bytes = SerializeDocument(doc);
    ASSERT_EQ(bytes.size(), 528 + e.size());
    EXPECT_TRUE(BytesAt(bytes, 528, e.bytes()));
}

// The worked example with a first trial added: its class takes index 6, the action trial
// refers to it as 0x8006.
TEST(ZvLayoutTest, WorkedExampleWithAFirstTrial) {
    CZorvelDoc doc(DefaultPrefs());
    doc.m_RestResults.push_back(std::make_unique<CRestingResult>(Resting(10, 5)));
    doc.m_RestResults.push_back(std::make_unique<CRestingResult>(Resting(20, -3)));
    doc.m_RestTraces.push_back(std::make_unique<C_CRO_Trace>(MakeTrace(1)));
    doc.m_RestTrials.push_back(std::make_unique<CCurveFitTrial>(CCurveFitTrial{1, 2, 3, 4}));
    doc.m_ActionTrials.push_back(std::make_unique<CCurveFitTrial>(CCurveFitTrial{5, 6, 7, 8}));

    const auto bytes = SerializeDocument(doc);
    const std::size_t trials = 528 + (2 + 72 + 54) + 2 + 2 + (2 + 17 + 640) + 2 + 8 + 4;
    Expected e;
    e.U16(1).Bytes({0xFF, 0xFF, 0x01, 0x00, 0x0E, 0x00}).Text("CCurveFitTrial");
    e.F64(1).F64(2).F64(3).F64(4).I32(0).U16(1).Bytes({0x06, 0x80}).F64(5).F64(6).F64(7).F64(8);
    EXPECT_TRUE(BytesAt(bytes, trials, e.bytes()));
}

// Classes and objects share one index across all lists: the later trace refers to class 4 and
// is object 6, so the first trial's class takes index 7 and the action trials refer to it.
TEST(ZvLayoutTest, IndicesKeepCountingAcrossLists) {
    CZorvelDoc doc(DefaultPrefs());
    doc.m_RestResults.push_back(std::make_unique<CRestingResult>(Resting(10, 5)));
    doc.m_RestResults.push_back(std::make_unique<CRestingResult>(Resting(20, 4)));
    doc.m_RestTraces.push_back(std::make_unique<C_CRO_Trace>(MakeTrace(1)));
    doc.m_ActionTraces.push_back(std::make_unique<C_CRO_Trace>(MakeTrace(2)));
    doc.m_RestTrials.push_back(std::make_unique<CCurveFitTrial>(CCurveFitTrial{1, 2, 3, 4}));
    doc.m_ActionTrials.push_back(std::make_unique<CCurveFitTrial>(CCurveFitTrial{5, 6, 7, 8}));
    doc.m_ActionTrials.push_back(std::make_unique<CCurveFitTrial>(CCurveFitTrial{9, 10, 11, 12}));
    doc.m_ActionResults.clear();
    doc.m_bRestFitDone = 1;
    doc.m_bActionFitDone = 1;

    Expected e;
    e.U16(2).NewClass("CRestingResult");
    PutResting(e, *doc.m_RestResults[0]);
    e.U16(0x8001);
    PutResting(e, *doc.m_RestResults[1]);
    e.U16(0).U16(0).U16(1).NewClass("C_CRO_Trace");
    PutTrace(e, *doc.m_RestTraces[0]);
    e.U16(1).U16(0x8004);
    PutTrace(e, *doc.m_ActionTraces[0]);
    e.I32(0).I32(0);                                                         // no points
    e.I32(1).U16(1).NewClass("CCurveFitTrial").F64(1).F64(2).F64(3).F64(4);  // index 7, object 8
    e.I32(1).U16(2).U16(0x8007).F64(5).F64(6).F64(7).F64(8);
    e.U16(0x8007).F64(9).F64(10).F64(11).F64(12);

    const auto bytes = SerializeDocument(doc);
    EXPECT_TRUE(BytesAt(bytes, 528, e.bytes()));
    EXPECT_EQ(bytes.size(), 528 + e.size() + 8 + 12 + 640);
}

TEST(ZvLayoutTest, ActionResultFieldsAndPointAndCurveRecordsAreRaw) {
    CZorvelDoc doc(DefaultPrefs());
    doc.m_ActionResults.push_back(
        std::make_unique<CActionResult>(CActionResult{1, 2, 3, 44, 5, 6, 7, 8}));
    doc.m_nRestPoints = 1;
    doc.m_RestPoints[0] = {11, 12, 13, 14, 15, 16, 17, 18};
    doc.m_RestPoints[1] = {99, 99, 99, 99, 99, 99, 99, 99};  // beyond the count: not saved
    doc.m_nActionPoints = 2;
    doc.m_ActionPoints[0] = {21, 22, 23, 24, 25, 26, 27, 28, 29};
    doc.m_ActionPoints[1] = {31, 32, 33, 34, 35, 36, 37, 38, 39};
    doc.m_nRestCurve = 1;
    doc.m_RestCurve[0] = {41, 42, 43};
    doc.m_nActionCurve = 2;
    doc.m_ActionCurve[0] = {51, 52, 53};
    doc.m_ActionCurve[1] = {54, 55, 56};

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
    const Case cases[] = {
        {65534, {0xFE, 0xFF}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        CZorvelDoc doc(DefaultPrefs());
        for (std::uint32_t i = 0; i < c.count; ++i) {
            doc.m_RestTrials.push_back(
                std::make_unique<CCurveFitTrial>(CCurveFitTrial{static_cast<double>(i), 0, 0, 0}));
        }
        const auto bytes = SerializeDocument(doc);
        constexpr std::size_t kTrialList = 528 + 10 + 4 + 4 + 4;
        EXPECT_TRUE(BytesAt(bytes, kTrialList, c.countBytes));
        EXPECT_EQ(Slice(bytes, kTrialList + c.countBytes.size(), 2),
                  (std::vector<std::uint8_t>{0xFF, 0xFF}));
        EXPECT_EQ(bytes.size(), 1218 - 2 + c.countBytes.size() + 6 + 14 + 34 * c.count - 2);

        CZorvelDoc back(DefaultPrefs());
        ASSERT_EQ(ParseDocument(bytes, back), std::nullopt);
        ASSERT_EQ(back.m_RestTrials.size(), c.count);
        EXPECT_EQ(back.m_RestTrials.back()->m_P, c.count - 1.0);
    }
}

// A class whose index is 0x7FFF or more is referred to by WORD 0x7FFF and a DWORD with bit 31.
TEST(ZvLayoutTest, LateClassReferenceUsesTheDwordForm) {
    struct Case {
        std::uint32_t classIndex;
        std::vector<std::uint8_t> reference;
    };
    const Case cases[] = {
        {0x7FFE, {0xFE, 0xFF}},
        {0x7FFF, {0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x80}},
        {0x8000, {0xFF, 0x7F, 0x00, 0x80, 0x00, 0x80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classIndex);
        // Class 1 and objects 2..k+1 are resting results; CActionResult takes index k + 2.
        const std::size_t k = c.classIndex - 2;
        CZorvelDoc doc(DefaultPrefs());
        for (std::size_t i = 0; i < k; ++i) {
            doc.m_RestResults.push_back(std::make_unique<CRestingResult>());
        }
        for (int i = 0; i < 3; ++i) {
            doc.m_ActionResults.push_back(
                std::make_unique<CActionResult>(CActionResult{1.0 + i, 0, 0, i, 0, 0, 0, 0}));
        }
        const auto bytes = SerializeDocument(doc);
        const std::size_t restList = 2 + 72 + (k - 1) * 54;
        const std::size_t second = 528 + restList + 2 + 6 + 13 + 60;
        EXPECT_TRUE(BytesAt(bytes, second, c.reference));
        EXPECT_EQ(Slice(bytes, second + c.reference.size() + 60, c.reference.size()), c.reference);

        CZorvelDoc back(DefaultPrefs());
        ASSERT_EQ(ParseDocument(bytes, back), std::nullopt);
        ASSERT_EQ(back.m_ActionResults.size(), 3U);
        EXPECT_EQ(back.m_ActionResults[2]->m_Nao, 3.0);
        EXPECT_EQ(back.m_RestResults.size(), k);
    }
}

}  // namespace
}  // namespace zorvel
