/*
 * Tests which files the parser accepts or refuses and what it leaves in the document. Input comes
 * from the serializer or is assembled in an Expected, where Header() supplies the first 528 bytes,
 * the object lists are written by hand and Tail() closes the file. A refused file must give the
 * error text and leave the document as it was; an accepted one gives nullopt and loads its
 * contents. Members that are not in the file are either reset or kept, and separate tests pin down
 * which.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/document.h"
#include "core/document_file.h"
#include "core/expected_bytes.h"
#include "core/sample_documents.h"

namespace zorvel {
namespace {

using testing::Expected;
using testing::RichDocument;
using testing::Same;

std::vector<std::uint8_t> EmptyFile() {
    return SerializeDocument(Document(DefaultPreferences()));
}

// The first 528 bytes of a new document.
Expected Header() {
    Expected e;
    const auto empty = EmptyFile();
    e.Bytes({empty.begin(), empty.begin() + 528});
    return e;
}

// Everything after the object lists of an empty document, with the four point and curve counts
// given (their records are zeros).
void Tail(Expected& e, std::int32_t n1 = 0, std::int32_t n2 = 0, std::int32_t n3 = 0,
          std::int32_t n4 = 0) {
    const auto zeros = [&e](std::int64_t n, std::size_t size) {
        // Negative counts get no records and huge ones are not allocated. A count just over the
        // limit still gets its data, 101 * 64 = 6464 bytes for resting points, so the refusal
        // cannot come from a file that is too short.
        if (n > 0 && n <= 1000) {
            e.Bytes(std::vector<std::uint8_t>(static_cast<std::size_t>(n) * size, 0));
        }
    };
    e.I32(n1);
    zeros(n1, 64);
    e.I32(n2);
    zeros(n2, 72);
    e.I32(0).U16(0).I32(0).U16(0);
    e.I32(n3);
    zeros(n3, 24);
    e.I32(n4);
    zeros(n4, 24);
    e.F64(0).I32(0).Bytes(std::vector<std::uint8_t>(640, 0));
}

std::vector<std::uint8_t> Zeros(std::size_t n) {
    return std::vector<std::uint8_t>(n, 0);
}

// A file whose first list is `list`, the other four lists empty.
Expected WithFirstList(const Expected& list) {
    Expected e = Header();
    e.Bytes(list.bytes()).U16(0).U16(0).U16(0).U16(0);
    Tail(e);
    return e;
}

// A file whose resting trial list is `list`.
Expected WithRestTrials(const Expected& list) {
    Expected e = Header();
    // Five list counts, two point counts and the resting fit flag come first, which puts the trial
    // list at offset 550.
    e.U16(0).U16(0).U16(0).U16(0).U16(0).I32(0).I32(0).I32(0);
    e.Bytes(list.bytes());
    e.I32(0).U16(0).I32(0).I32(0).F64(0).I32(0).Bytes(std::vector<std::uint8_t>(640, 0));
    return e;
}

struct RefusalCase {
    const char* what;
    std::vector<std::uint8_t> file;
};

// A record is 52 bytes for a resting result, 60 for an action result, 640 for a trace and 32 for a
// trial. Zeros of that length stand in for its contents, so that such a case fails on its tag or
// class and not on missing data.
std::vector<RefusalCase> RefusalCases() {
    std::vector<RefusalCase> cases;
    const auto add = [&cases](const char* what, Expected e) { cases.push_back({what, e.bytes()}); };
    const auto firstList = WithFirstList;
    {
        Expected l;
        l.U16(1).NewClass("CRestingResulX").Bytes(Zeros(52));
        add("unknown class name", firstList(l));
    }
    {
        Expected l;
        l.U16(1).NewClass("CObject").Bytes(Zeros(52));
        add("class that is no record", firstList(l));
    }
    {
        Expected l;
        l.U16(1).U16(0xFFFF).U16(2).U16(14).Text("CRestingResult").Bytes(Zeros(52));
        add("schema 2", firstList(l));
    }
    {
        Expected l;
        // The 14 letters and 50 zeros fill the declared 64 bytes. A comparison that stopped at the
        // first zero would still find a known class name.
        l.U16(1)
            .U16(0xFFFF)
            .U16(1)
            .U16(64)
            .Text("CRestingResult")
            .Bytes(Zeros(50))
            .Bytes(Zeros(52));
        add("class name of 64 bytes", firstList(l));
    }
    {
        Expected l;
        l.U16(1).U16(0xFFFF).U16(1).U16(0xFFFF).Bytes(Zeros(700));
        add("class name of 65535 bytes", firstList(l));
    }
    {
        Expected l;
        // A tag of 0 stands for a null object, which has neither class nor record.
        l.U16(1).U16(0).Bytes(Zeros(52));
        add("empty element", firstList(l));
    }
    {
        Expected l;
        // Index 1 is the class and 2 the first result. Without bit 15 the tag names an object
        // already read, which would put the same object in the list twice.
        l.U16(2).NewClass("CRestingResult").Bytes(Zeros(52)).U16(0x0002).Bytes(Zeros(52));
        add("reference to an earlier object", firstList(l));
    }
    {
        Expected l;
        // In the DWORD form bit 31 marks a class; here it is clear, so 2 means the object again.
        l.U16(2).NewClass("CRestingResult").Bytes(Zeros(52)).U16(0x7FFF).U32(2).Bytes(Zeros(52));
        add("object reference in the DWORD form", firstList(l));
    }
    {
        Expected l;
        // Bit 15 says class, but index 2 belongs to the first result.
        l.U16(2).NewClass("CRestingResult").Bytes(Zeros(52)).U16(0x8002).Bytes(Zeros(52));
        add("class reference to an object's index", firstList(l));
    }
    {
        Expected l;
        l.U16(1).U16(0x8000).Bytes(Zeros(52));
        add("class reference to index 0", firstList(l));
    }
    {
        Expected l;
        // Only indices 1 and 2 are taken when this reference to 5 is reached.
        l.U16(2).NewClass("CRestingResult").Bytes(Zeros(52)).U16(0x8005).Bytes(Zeros(52));
        add("class reference not yet registered", firstList(l));
    }
    {
        Expected l;
        l.U16(2)
            .NewClass("CRestingResult")
            .Bytes(Zeros(52))
            .U16(0x7FFF)
            .U32(0x80000009U)
            .Bytes(Zeros(52));
        add("DWORD class reference not yet registered", firstList(l));
    }
    {
        Expected l;
        // The class is known and its record complete, but it stands in the wrong list.
        l.U16(1).NewClass("CActionResult").Bytes(Zeros(60));
        add("action result in the resting list", firstList(l));
    }
    {
        Expected e = Header();
        e.U16(1).NewClass("CRestingResult").Bytes(Zeros(52));
        // Class 1 is registered, so looking up the index succeeds; the refusal has to come from
        // comparing the class with the one this list holds.
        e.U16(1).U16(0x8001).Bytes(Zeros(60));  // the resting class in the action list
        e.U16(0).U16(0).U16(0);
        Tail(e);
        add("foreign class by reference", e);
    }
    {
        Expected l;
        l.U16(1).NewClass("C_CRO_Trace").Bytes(Zeros(640));
        add("trace in a trial list", WithRestTrials(l));
    }
    const auto counts = [&add](const char* what, std::int32_t n1, std::int32_t n2, std::int32_t n3,
                               std::int32_t n4) {
        Expected e = Header();
        e.U16(0).U16(0).U16(0).U16(0).U16(0);
        Tail(e, n1, n2, n3, n4);
        add(what, e);
    };
    // The limits are 100 points and 200 curve entries; BoundaryCountsAreAccepted covers the limits
    // themselves.
    counts("101 resting points", 101, 0, 0, 0);
    counts("-1 resting points", -1, 0, 0, 0);
    // This value has no positive counterpart in 32 bits, so a check that negated it would
    // overflow.
    counts("most negative count", INT32_MIN, 0, 0, 0);
    counts("101 action points", 0, 101, 0, 0);
    counts("-1 action points", 0, -1, 0, 0);
    counts("201 resting curve points", 0, 0, 201, 0);
    counts("-1 resting curve points", 0, 0, -1, 0);
    counts("201 action curve points", 0, 0, 0, 201);
    {
        Expected l;
        l.U16(0xFFFF).U32(4000000000U);
        Expected e = firstList(l);
        add("four billion results in a small file", e);
    }
    {
        Expected l;
        l.U16(0xFFFF).U32(0xFFFFFFFFU);
        add("largest DWORD count", firstList(l));
    }
    {
        Expected l;
        l.U16(65534);
        add("65534 results and no data", firstList(l));
    }
    return cases;
}

TEST(ZvReaderTest, RefusesMalformedFilesAndLeavesTheDocumentAlone) {
    for (const auto& c : RefusalCases()) {
        SCOPED_TRACE(c.what);
        Document doc = RichDocument();
        const auto before = SerializeDocument(doc);
        // bestTrial is not saved, so the byte comparison cannot see it and the pointer needs its
        // own check.
        CurveFitTrial* best = doc.restingGraph.bestTrial;
        EXPECT_EQ(ParseDocument(c.file, doc),
                  std::optional<std::string>("Unexpected file format."));
        // Comparing bytes also works for ena, which is NaN in this document and would not equal
        // itself as a double.
        EXPECT_EQ(SerializeDocument(doc), before);
        EXPECT_EQ(doc.restingGraph.bestTrial, best);
    }
}

// The refusal cases differ from an acceptable file only where they say: the same files with
// that spot mended are read.
TEST(ZvReaderTest, MendedRefusalCasesAreAccepted) {
    std::vector<Expected> files;
    {
        Expected l;
        l.U16(2).NewClass("CRestingResult").Bytes(Zeros(52)).U16(0x8001).Bytes(Zeros(52));
        files.push_back(WithFirstList(l));
    }
    {
        Expected l;
        // The serializer writes index 1 in the WORD form, but the DWORD form must be accepted for
        // small indices too.
        l.U16(2)
            .NewClass("CRestingResult")
            .Bytes(Zeros(52))
            .U16(0x7FFF)
            .U32(0x80000001U)
            .Bytes(Zeros(52));
        files.push_back(WithFirstList(l));
    }
    {
        Expected e = Header();
        e.U16(1).NewClass("CRestingResult").Bytes(Zeros(52));
        e.U16(1).NewClass("CActionResult").Bytes(Zeros(60));
        e.U16(0).U16(0).U16(0);
        Tail(e);
        files.push_back(e);
    }
    {
        Expected l;
        l.U16(1).NewClass("CCurveFitTrial").Bytes(Zeros(32));
        files.push_back(WithRestTrials(l));
    }
    {
        Expected l;
        l.U16(0xFFFF)
            .U32(2)
            .NewClass("CRestingResult")
            .Bytes(Zeros(52))
            .U16(0x8001)
            .Bytes(Zeros(52));
        files.push_back(WithFirstList(l));  // the long count form for a short list
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        Document doc(DefaultPreferences());
        EXPECT_EQ(ParseDocument(files[i].bytes(), doc), std::nullopt);
    }
}

TEST(ZvReaderTest, BoundaryCountsAreAccepted) {
    struct Case {
        std::int32_t n1, n2, n3, n4;
    };
    for (const Case c : {Case{0, 0, 0, 0}, Case{100, 0, 0, 0}, Case{0, 100, 0, 0},
                         Case{0, 0, 200, 0}, Case{0, 0, 0, 200}}) {
        Expected e = Header();
        e.U16(0).U16(0).U16(0).U16(0).U16(0);
        Tail(e, c.n1, c.n2, c.n3, c.n4);
        Document doc(DefaultPreferences());
        ASSERT_EQ(ParseDocument(e.bytes(), doc), std::nullopt);
        EXPECT_EQ(doc.restingGraph.pointCount, c.n1);
        EXPECT_EQ(doc.actionGraph.pointCount, c.n2);
        EXPECT_EQ(doc.restingGraph.curveCount, c.n3);
        EXPECT_EQ(doc.actionGraph.curveCount, c.n4);
    }
}

TEST(ZvReaderTest, FileCutShortAnywhereIsRefused) {
    const auto bytes = SerializeDocument(RichDocument());
    Document doc(DefaultPreferences());
    // Starts at 1 because a file of length 0 is valid and empties the document. The same document
    // is used for every length, so the check after the loop shows that no failed attempt left
    // resting results in it.
    for (std::size_t length = 1; length < bytes.size(); ++length) {
        const std::span<const std::uint8_t> cut(bytes.data(), length);
        ASSERT_EQ(ParseDocument(cut, doc), std::optional<std::string>("Unexpected file format."))
            << "cut at " << length << " of " << bytes.size();
    }
    EXPECT_TRUE(doc.resting.results.empty());
}

TEST(ZvReaderTest, RoundTripKeepsEverySavedMemberExactly) {
    const Document original = RichDocument();
    const auto bytes = SerializeDocument(original);

    // A different computerId and a set scrollToEnd make sure that the values checked below come
    // from parsing and not from the document's starting state.
    Preferences other = DefaultPreferences();
    other.computerId = 999;
    Document back(other);
    back.experiment.scrollToEnd = true;
    ASSERT_EQ(ParseDocument(bytes, back), std::nullopt);
    EXPECT_EQ(SerializeDocument(back), bytes);

    // The byte comparison above would miss a member that reader and writer both leave out, so
    // members are also checked one by one.
    EXPECT_EQ(std::memcmp(&back.prefs, &original.prefs, sizeof(Preferences)), 0);
    // -0.0 == 0.0 is true, so a plain comparison would not notice a lost sign.
    EXPECT_TRUE(Same(back.experiment.ek, -0.0));
    EXPECT_TRUE(std::isnan(back.experiment.ena));
    EXPECT_TRUE(Same(back.action.ahpRatio, original.action.ahpRatio));
    ASSERT_EQ(back.resting.results.size(), 3U);
    EXPECT_EQ(back.resting.results[2]->n, 3);
    EXPECT_TRUE(Same(back.action.results[1]->cholo, original.action.results[1]->cholo));
    EXPECT_EQ(back.experiment.groupTraces.size(), 2U);
    EXPECT_EQ(back.action.traces.size(), 3U);
    EXPECT_TRUE(Same(back.action.traces[2]->samples[79], original.action.traces[2]->samples[79]));
    EXPECT_EQ(back.restingGraph.curveCount, 200);
    EXPECT_TRUE(Same(back.restingGraph.curve[199].eeq, original.restingGraph.curve[199].eeq));
    EXPECT_EQ(back.bilayer.vmShown, 1);
    EXPECT_TRUE(Same(back.bilayer.trace.samples[40], original.bilayer.trace.samples[40]));
    // Not in the file: what a freshly emptied document has.
    EXPECT_EQ(back.experiment.active, 0);
    EXPECT_EQ(back.experiment.scrollToEnd, 0);
    EXPECT_EQ(back.restingGraph.bestTrial, nullptr);
    EXPECT_EQ(back.actionGraph.bestTrial, nullptr);
}

TEST(ZvReaderTest, EntriesBeyondTheSavedCountsKeepWhatTheDocumentHeld) {
    const Document saved = RichDocument();  // 4 resting points, 3 action, 200 and 7 curve
    Document doc(DefaultPreferences());
    // Each resting entry gets its own value, -1 - i, so entry 4 holds -5 and entry 99 holds -100.
    // With 4 points saved, entries 0 to 3 are overwritten and entry 4 is the first to keep its
    // value.
    for (std::size_t i = 0; i < kMaxPoints; ++i) {
        doc.restingGraph.points[i].ko = -1.0 - static_cast<double>(i);
        doc.actionGraph.points[i].ko = -2.0;
    }
    for (auto& p : doc.actionGraph.curve) {
        p.vghk = -3.0;
    }
    ASSERT_EQ(ParseDocument(SerializeDocument(saved), doc), std::nullopt);
    EXPECT_EQ(doc.restingGraph.points[3].ko, saved.restingGraph.points[3].ko);
    EXPECT_EQ(doc.restingGraph.points[4].ko, -5.0);
    EXPECT_EQ(doc.restingGraph.points[99].ko, -100.0);
    EXPECT_EQ(doc.actionGraph.points[2].ko, saved.actionGraph.points[2].ko);
    EXPECT_EQ(doc.actionGraph.points[3].ko, -2.0);
    // Seven curve entries were saved, so entry 6 is the last one overwritten and entry 7 the first
    // one kept.
    EXPECT_EQ(doc.actionGraph.curve[6].vghk, saved.actionGraph.curve[6].vghk);
    EXPECT_EQ(doc.actionGraph.curve[7].vghk, -3.0);
}

TEST(ZvReaderTest, FormatNumberIsIgnoredAndTrailingBytesToo) {
    const auto bytes = SerializeDocument(RichDocument());
    for (std::int32_t format : {7, 0, -1}) {
        SCOPED_TRACE(format);
        auto changed = bytes;
        std::memcpy(changed.data(), &format, 4);
        changed.insert(changed.end(), {1, 2, 3, 0xFF, 0xFF});
        Document doc(DefaultPreferences());
        ASSERT_EQ(ParseDocument(changed, doc), std::nullopt);
        // Saving again gives format 1 and no extra bytes, so neither change was carried into the
        // document.
        EXPECT_EQ(SerializeDocument(doc), bytes);
    }
}

TEST(ZvReaderTest, DefaultSpeedOutsideOneToNineOpensAsFive) {
    struct Case {
        std::int32_t stored, opened;
    };
    // 1 and 9 are the ends of the range that is kept; 0, 12 and -7 lie outside it and become 5.
    // The computerId check shows that the other preferences still load.
    for (const Case c : {Case{0, 5}, Case{12, 5}, Case{-7, 5}, Case{1, 1}, Case{9, 9}}) {
        SCOPED_TRACE(c.stored);
        Document saved(DefaultPreferences());
        saved.prefs.defaultSpeed = c.stored;
        saved.prefs.computerId = 4;
        Document doc(DefaultPreferences());
        ASSERT_EQ(ParseDocument(SerializeDocument(saved), doc), std::nullopt);
        EXPECT_EQ(doc.prefs.defaultSpeed, c.opened);
        EXPECT_EQ(doc.prefs.computerId, 4);
    }
}

TEST(ZvReaderTest, ZeroLengthFileEmptiesTheDocumentAndKeepsItsPreferences) {
    Document doc = RichDocument();
    const Preferences prefs = doc.prefs;
    const double rest50 = doc.restingGraph.points[50].vexp;
    // An empty file counts as success, so the document is changed here, unlike after a refusal.
    ASSERT_EQ(ParseDocument({}, doc), std::nullopt);
    EXPECT_EQ(std::memcmp(&doc.prefs, &prefs, sizeof prefs), 0);
    EXPECT_TRUE(doc.resting.results.empty());
    EXPECT_TRUE(doc.action.traces.empty());
    EXPECT_TRUE(doc.restingGraph.trials.empty());
    // The trial list is now empty, so a raw pointer kept from before could dangle.
    EXPECT_EQ(doc.restingGraph.bestTrial, nullptr);
    EXPECT_EQ(doc.restingGraph.pointCount, 0);
    EXPECT_EQ(doc.restingGraph.curveCount, 0);
    // These are the values a new document starts with, the same ones its saved header holds.
    EXPECT_EQ(doc.experiment.ek, 1.0);
    EXPECT_EQ(doc.resting.ko, 0.5);
    EXPECT_EQ(doc.experiment.showEqLines, 0);
    // As after emptying: the bilayer and the array contents stay.
    EXPECT_EQ(doc.bilayer.vm, -12.5);
    EXPECT_EQ(doc.bilayer.vmShown, 1);
    EXPECT_EQ(doc.restingGraph.points[50].vexp, rest50);
}

// A repeated class header for a class already seen is what the framework itself accepts; it
// registers the class once more.
TEST(ZvReaderTest, RepeatedClassHeaderIsRead) {
    Expected e = Header();
    // By that count the class holds indices 1 and 3 and the two results 2 and 4, so the action
    // class after them gets 5.
    e.U16(2)
        .NewClass("CRestingResult")
        .Bytes(Zeros(52))
        .NewClass("CRestingResult")
        .Bytes(Zeros(52));
    e.U16(1).NewClass("CActionResult").Bytes(Zeros(60));
    e.U16(0).U16(0).U16(0);
    Tail(e);
    Document doc(DefaultPreferences());
    ASSERT_EQ(ParseDocument(e.bytes(), doc), std::nullopt);
    EXPECT_EQ(doc.resting.results.size(), 2U);
}

}  // namespace
}  // namespace zorvel
