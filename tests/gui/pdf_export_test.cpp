// The real program writing PDF files with no display and no platform chosen, read back with
// the poppler tools (pdfinfo, pdftotext, pdffonts, pdfimages).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/class_tables.h"
#include "core/curve_fit.h"
#include "core/document.h"
#include "core/document_file.h"
#include "core/number_format.h"
#include "core/report_text.h"
#include "core/sample_documents.h"
#include "core/test_support.h"
#include "drawing/class_graph_page.h"

namespace zorvel {
namespace {

using testing::TempDir;

// A status of -1 means the command could not be started or did not exit normally. Real exit codes
// run from 0 to 255, so no expected status can match it by accident.
struct ShellRun {
    int status = -1;
    std::string out;
};

// The command's standard output (and its error stream when `command` redirects it there).
ShellRun Shell(const std::string& command) {
    ShellRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    // The pipe is read to its end before pclose, which closes the reading side and waits for the
    // child. Closing first would lose output and could stop a command that is still writing.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not an exit code, so a program that exits with 1 must be
    // unpacked by WEXITSTATUS before a test can compare it with 1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The single quotes keep a path such as "student one.zv" together as one shell argument. The path
// itself must not contain a single quote, since that would end the quoting early.
std::string Quoted(const std::string& s) {
    return "'" + s + "'";
}

bool HavePoppler() {
    return Shell("command -v pdftotext pdfinfo pdffonts pdfimages >/dev/null 2>&1").status == 0;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own directory and an
// empty `err`. Tests make their input with Save, run the program with Zorvel, then look at the
// exit status, `err`, the PDF and the directory's listing.
class PdfExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so missing tools show up as this
        // one message and not as a string of odd text mismatches.
        ASSERT_TRUE(HavePoppler()) << "the poppler tools are missing: run scripts/setup";
    }

    // Runs zorvel with no display, no platform and a home of its own; its standard error is
    // kept in `err`.
    int Zorvel(const std::string& arguments) {
        // The error stream goes to a file inside the test directory and is deleted after reading.
        // Left in place, it would appear in the directory listings that the tests compare exactly.
        const std::string errFile = dir.File("stderr.txt");
        // Removing the display variables makes the result independent of the session that runs the
        // tests. TEMP, HOME and the configuration folder all lie inside the test directory, so
        // stray files show up in its listing. `arguments` goes to the shell as it stands, so
        // callers quote each path themselves.
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM TEMP=" +
                                    Quoted(dir.File("temp")) +
                                    " XDG_CONFIG_HOME=" + Quoted(dir.File("config")) +
                                    " HOME=" + Quoted(dir.path()) + " " ZORVEL_PROGRAM " " +
                                    arguments + " 2>" + Quoted(errFile);
        const int status = Shell(command).status;
        const auto bytes = testing::ReadBytes(errFile);
        // Each run replaces `err`, so a test has to check one run's message before starting the
        // next.
        err.assign(bytes.begin(), bytes.end());
        ::unlink(errFile.c_str());
        return status;
    }

    std::string Save(const std::string& name, const Document& doc) {
        const std::string path = dir.File(name);
        // ASSERT macros need a function returning void, so a failed save is only recorded here and
        // the path is returned all the same.
        EXPECT_EQ(SaveDocument(path, doc), std::nullopt);
        return path;
    }

    int Pages(const std::string& pdf) {
        const ShellRun info = Shell("pdfinfo " + Quoted(pdf));
        const std::size_t at = info.out.find("Pages:");
        // Adding 6 skips the label "Pages:", and stoi passes over the padding after it, so "Pages:
        // 6" gives 6. Without the label the result is -1, which equals no real page count.
        return at == std::string::npos ? -1 : std::stoi(info.out.substr(at + 6));
    }

    std::string PageText(const std::string& pdf, int page) {
        const std::string p = std::to_string(page);
        // Giving the same number to -f and -l limits the text to one page, and the final "-" sends
        // it to standard output, where Shell collects it.
        return Shell("pdftotext -layout -f " + p + " -l " + p + " " + Quoted(pdf) + " -").out;
    }

    TempDir dir;
    std::string err;
};

// A student's work: results of both experiments, points on both graphs and a few trials.
Document StudentWork(std::int32_t computerId, int restingGroups = 3) {
    Document doc(DefaultPreferences());
    doc.prefs.computerId = computerId;
    for (int i = 0; i < restingGroups; ++i) {
        // The values repeat every 40 groups, which keeps them in a fixed range however many groups
        // are asked for: ko runs from 1 to 137.5. For i = 2 it is 8 and the last value is 147.5,
        // the two adding up to 155.5.
        const double ko = 1.0 + i % 40 * 3.5;
        doc.resting.results.push_back(std::make_unique<RestingResult>(RestingResult{
            ko, -90.0 + i % 40 * 2.0, 0.5 + i % 3, 5, -100.0 + i % 40, 58.3, 155.5 - ko}));
    }
    doc.action.results.push_back(
        std::make_unique<ActionResult>(ActionResult{150, 42.5, 1.5, 5, -85.9, 58.3, -85.9, 0.5}));
    doc.action.results.push_back(
        std::make_unique<ActionResult>(ActionResult{75, 25.25, 2.0, 4, -84.0, 40.6, -85.9, 75.5}));
    const double restingX[] = {1, 5, 20, 100};
    const double restingV[] = {-95, -80, -50, -8};
    for (int i = 0; i < 4; ++i) {
        RestingPoint& p = doc.restingGraph.points[static_cast<std::size_t>(i)];
        p = RestingPoint{};
        p.ko = restingX[i];
        // The shift gives students different measurements: IDs 101, 102 and 103 move each point by
        // 1, 2 and 3, so the class fits do not all rest on the same data. ID 4242 shifts by 2,
        // making the first point -93.
        p.vexp = restingV[i] + computerId % 5;
        p.sem = 1 + i * 0.5;
    }
    // The points sit in slots that exist already, so the count must be set separately to match the
    // number filled.
    doc.restingGraph.pointCount = 4;
    for (int i = 0; i < 3; ++i) {
        ActionPoint& p = doc.actionGraph.points[static_cast<std::size_t>(i)];
        p = ActionPoint{};
        // This gives 25, 100 and 225 for the three points, with vexp at -10, 10 and 30.
        p.nao = 25.0 * (i + 1) * (i + 1);
        p.vexp = -10 + 20 * i;
        p.sem = 2;
    }
    doc.actionGraph.pointCount = 3;
    // Trials are added once both graphs have their points and counts. The two resting trials give
    // BestTrial more than one candidate.
    MakeTrial(doc, FitKind::Resting, 0.01);
    MakeTrial(doc, FitKind::Resting, 0.02);
    MakeTrial(doc, FitKind::Action, 20);
    return doc;
}

// Whether the words of `expected` appear in `text` in the same order (the PDF's layout puts
// its own spaces between them).
::testing::AssertionResult WordsInOrder(const std::string& text, const std::string& expected) {
    std::istringstream words(expected);
    std::string word;
    std::size_t at = 0;
    while (words >> word) {
        const std::size_t found = text.find(word, at);
        if (found == std::string::npos) {
            return ::testing::AssertionFailure()
                   << "\"" << word << "\" missing after offset " << at << " in:\n"
                   << text;
        }
        // Searching on from the end of the last match makes a repeated word need a repeated
        // occurrence: "5 5" fails against a text with a single 5. Other text in between is
        // ignored, and a word may match inside a longer one.
        at = found + word.size();
    }
    return ::testing::AssertionSuccess();
}

TEST_F(PdfExportTest, OneStudentsWorkHoldsTheFourReportsThenBothGraphs) {
    const std::string doc = Save("student one.zv", StudentWork(4242));
    const std::string pdf = dir.File("work.pdf");
    ASSERT_EQ(Zorvel("--export-pdf " + Quoted(pdf) + " " + Quoted(doc)), 0) << err;
    EXPECT_EQ(err, "");
    ASSERT_EQ(Pages(pdf), 6);

    // Each report's page holds that report's text, word for word, as the tool writes it.
    Document loaded(DefaultPreferences());
    // The expected text comes from the saved file, not from the document in memory, so both sides
    // start from the same stored values.
    ASSERT_EQ(LoadDocument(doc, loaded), std::nullopt);
    // The order here is the page order, page 1 matching the first entry.
    const ReportKind kinds[] = {ReportKind::Resting, ReportKind::Action, ReportKind::RestingFit,
                                ReportKind::ActionFit};
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        std::ostringstream report;
        WriteReportText(loaded, kinds[page - 1], report);
        const std::string text = PageText(pdf, page);
        EXPECT_TRUE(WordsInOrder(text, report.str()));
        EXPECT_NE(text.find("Computer ID = 4242"), std::string::npos);
    }
    const CurveFitTrial* best = BestTrial(loaded.restingGraph.trials, true);
    ASSERT_NE(best, nullptr);
    EXPECT_NE(PageText(pdf, 3).find("Best Value of PNa / PK = " + FormatFixed(best->p, 5)),
              std::string::npos);
    EXPECT_NE(PageText(pdf, 5).find("Resting Potential Graph Plotting"), std::string::npos);
    EXPECT_NE(PageText(pdf, 5).find("Curve-Fitting Trials"), std::string::npos);
    EXPECT_NE(PageText(pdf, 6).find("Action Potential Graph Plotting"), std::string::npos);

    // Vector pages with the fonts inside the file.
    EXPECT_EQ(Shell("pdfimages -list " + Quoted(pdf) + " | tail -n +3").out, "");
    // The tool prints two heading lines, so tail starts at the third and leaves one line per font.
    // The assertion below matters because the loop would pass without checking anything if the
    // list were empty.
    const std::string fonts = Shell("pdffonts " + Quoted(pdf) + " | tail -n +3").out;
    ASSERT_FALSE(fonts.empty());
    std::istringstream lines(fonts);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.find(" yes "), std::string::npos) << "not embedded: " << line;
    }
    // No preferences file, no settings: the home given to the program stays empty.
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"student one.zv", "work.pdf"}));
}

TEST_F(PdfExportTest, ALongReportContinuesOnMorePages) {
    const std::string doc = Save("long.zv", StudentWork(7, 300));
    const std::string pdf = dir.File("long.pdf");
    ASSERT_EQ(Zorvel("--export-pdf " + Quoted(pdf) + " " + Quoted(doc)), 0) << err;
    const int pages = Pages(pdf);
    EXPECT_GT(pages, 6);
    // The resting report runs on over the pages, every row in its place.
    Document loaded(DefaultPreferences());
    ASSERT_EQ(LoadDocument(doc, loaded), std::nullopt);
    std::ostringstream report;
    WriteReportText(loaded, ReportKind::Resting, report);
    std::string text;
    // The other three reports and the two graphs take the last five pages, so the resting report
    // fills the rest: with 11 pages it would be pages 1 to 6. The pages are joined because the
    // expected words run across the page breaks.
    for (int page = 1; page <= pages - 5; ++page) text += PageText(pdf, page);
    EXPECT_TRUE(WordsInOrder(text, report.str()));
    EXPECT_EQ(PageText(pdf, 1).find("300 "), std::string::npos);
    EXPECT_NE(PageText(pdf, pages).find("Action Potential Graph Plotting"), std::string::npos);
}

TEST_F(PdfExportTest, AnUnreadableDocumentGivesItsReasonAndNoPdf) {
    const std::string pdf = dir.File("out.pdf");
    const std::string missing = dir.File("missing.zv");
    EXPECT_EQ(Zorvel("--export-pdf " + Quoted(pdf) + " " + Quoted(missing)), 1);
    // The path appears twice, once as the prefix and once within the reason. Exact equality also
    // rules out any further output on the error stream.
    EXPECT_EQ(err, missing + ": " + missing + " was not found.\n");

    auto bytes = SerializeDocument(StudentWork(1));
    // The beginning stays that of a real document, so this covers a file that breaks off partway,
    // unlike the missing file above.
    bytes.resize(700);
    const std::string cut = dir.File("cut.zv");
    testing::WriteBytes(cut, bytes);
    // An older PDF of the same name stays as it was.
    testing::WriteBytes(pdf, {'o', 'l', 'd'});
    EXPECT_EQ(Zorvel("--export-pdf " + Quoted(pdf) + " " + Quoted(cut)), 1);
    EXPECT_EQ(err, cut + ": Unexpected file format.\n");
    EXPECT_EQ(testing::ReadBytes(pdf), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"cut.zv", "out.pdf"}));
}

TEST_F(PdfExportTest, AFinishedPdfReplacesTheOldOneAndLeavesNothingElse) {
    const std::string doc = Save("a.zv", StudentWork(3));
    const std::string pdf = dir.File("a.pdf");
    testing::WriteBytes(pdf, {'o', 'l', 'd'});
    ASSERT_EQ(Zorvel("--export-pdf " + Quoted(pdf) + " " + Quoted(doc)), 0) << err;
    const auto bytes = testing::ReadBytes(pdf);
    // The size check rules out the three old bytes and also makes it valid to read the first five
    // below.
    ASSERT_GT(bytes.size(), 1000U);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "%PDF-");
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"a.zv", "a.pdf"}));
    // A folder that does not exist: a message, status 1.
    EXPECT_EQ(Zorvel("--export-pdf " + Quoted(dir.File("none/a.pdf")) + " " + Quoted(doc)), 1);
    EXPECT_NE(err.find("none/a.pdf"), std::string::npos) << err;
}

TEST_F(PdfExportTest, UsageErrorsExitWithTwoAndWriteNothing) {
    const std::string doc = Save("a.zv", StudentWork(3));
    // The document is named as the output further down, so its bytes are kept to prove that the
    // refused commands did not overwrite it.
    const auto before = testing::ReadBytes(doc);
    EXPECT_EQ(Zorvel("--export-pdf " + Quoted(dir.File("x.pdf"))), 2);
    EXPECT_NE(err.find("Usage:"), std::string::npos);
    EXPECT_EQ(Zorvel("--export-pdf " + Quoted(doc) + " " + Quoted(doc)), 2);
    EXPECT_EQ(Zorvel("--export-class-pdf " + Quoted(doc) + " " + Quoted(doc)), 2);
    EXPECT_EQ(Zorvel("--export-class-pdf " + Quoted(dir.File("x.pdf"))), 2);
    EXPECT_EQ(testing::ReadBytes(doc), before);
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"a.zv"}));
}

TEST_F(PdfExportTest, TheClassPdfHasAPagePerExperimentThenTheFitsTable) {
    std::vector<std::string> files;
    ClassPages expected;
    for (const std::int32_t id : {101, 102, 103}) {
        const std::string name = "student " + std::to_string(id) + ".zv";
        files.push_back(Save(name, StudentWork(id)));
        Document loaded(DefaultPreferences());
        ASSERT_EQ(LoadDocument(files.back(), loaded), std::nullopt);
        AddStudent(expected, files.back(), loaded);
    }
    // This runs once, after the last student is added; the medians and table rows are read only
    // afterwards.
    FinishClassPages(expected);
    const std::string broken = dir.File("broken.zv");
    testing::WriteBytes(broken, {1, 0, 0});
    const std::string pdf = dir.File("class.pdf");
    std::string arguments = "--export-class-pdf " + Quoted(pdf);
    // The broken file stands second, so the test shows that students after it are still included.
    // The good files keep the order in which they were added to `expected`, as the rows are
    // compared in order.
    for (const std::string& f : {files[0], broken, files[1], files[2]})
        arguments += " " + Quoted(f);

    // One bad file makes the status 1 even though the PDF is still written for the others.
    EXPECT_EQ(Zorvel(arguments), 1);
    EXPECT_EQ(err, broken + ": Unexpected file format.\n");
    ASSERT_EQ(Pages(pdf), 3);
    const std::string resting = PageText(pdf, 1);
    const std::string action = PageText(pdf, 2);
    const std::string table = PageText(pdf, 3);
    EXPECT_NE(resting.find(kClassRestingTitle), std::string::npos);
    EXPECT_NE(action.find(kClassActionTitle), std::string::npos);
    for (const std::string& page : {resting, action}) {
        for (const char* id : {"101", "102", "103", kClassLegendHeading}) {
            EXPECT_NE(page.find(id), std::string::npos) << id;
        }
    }
    ASSERT_TRUE(expected.resting.medianRatio && expected.action.medianRatio);
    EXPECT_NE(
        resting.find("class median PNa / PK = " + FormatFixed(*expected.resting.medianRatio, 5)),
        std::string::npos)
        << resting;
    EXPECT_NE(
        action.find("class median PNa / PK = " + FormatFixed(*expected.action.medianRatio, 5)),
        std::string::npos);
    // The table's rows are those of zorvel-report --fits, in order.
    EXPECT_NE(table.find(kClassFitsTitle), std::string::npos);
    // Three students with a resting and an action fit each make six rows.
    ASSERT_EQ(expected.fitRows.size(), 6U);
    std::string rowWords;
    for (const TableRow& row : expected.fitRows) {
        for (const std::string& cell : row) rowWords += cell + " ";
    }
    EXPECT_TRUE(WordsInOrder(table, rowWords));
    EXPECT_EQ(Shell("pdfimages -list " + Quoted(pdf) + " | tail -n +3").out, "");
}

TEST_F(PdfExportTest, AClassWithNoReadableFileGetsNoPdf) {
    const std::string pdf = dir.File("class.pdf");
    EXPECT_EQ(Zorvel("--export-class-pdf " + Quoted(pdf) + " " + Quoted(dir.File("gone.zv"))), 1);
    EXPECT_NE(err.find("gone.zv was not found."), std::string::npos);
    // With no student left to draw, not even an empty PDF may appear, whereas one bad file among
    // good ones still gives a PDF.
    EXPECT_EQ(dir.Names(), (std::set<std::string>{}));
}

}  // namespace
}  // namespace zorvel
