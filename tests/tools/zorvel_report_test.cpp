/*
 * Checks the report command by its exit status and by what it writes to its output and error
 * streams. Most tests build a document in memory, save it in the fixture's temporary folder and
 * hand the path to the tool, so saving and loading are exercised too. The tool is called as a
 * function within the test process, except in the last test, which starts the built program
 * through a shell. Throughout, status 0 means success, 1 a file that was refused and 2 wrong
 * arguments.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <sstream>

#include "core/document.h"
#include "core/document_file.h"
#include "core/report_text.h"
#include "core/sample_documents.h"
#include "core/test_support.h"
#include "tools/report_tool.h"

namespace zorvel {
namespace {

using testing::TempDir;

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Each call has its own two streams, so the text of one run can't mix with another's. The
// arguments do not include a program name.
ToolRun Tool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunZorvelReport(args, out, err);
    return {status, out.str(), err.str()};
}

class ZorvelReportTest : public ::testing::Test {
protected:
    std::string Save(const std::string& name, const Document& doc) {
        const std::string path = dir.File(name);
        // This is an EXPECT because googletest's fatal assertions can't be used in a function that
        // returns a value. After a failed save the path is still returned and the test goes on.
        EXPECT_EQ(SaveDocument(path, doc), std::nullopt);
        return path;
    }
    TempDir dir;
};

TEST_F(ZorvelReportTest, CheckPrintsOneLinePerFileAndFailsWhenAnyIsRefused) {
    const std::string good = Save("good.zv", testing::RichDocument());
    const std::string empty = Save("empty.zv", Document(DefaultPreferences()));
    const std::string cut = dir.File("cut.zv");
    auto bytes = SerializeDocument(testing::RichDocument());
    // Cuts the file short in the middle of its data. The serialized document must be longer than
    // 1000 bytes, or resize would pad it with zeros instead.
    bytes.resize(1000);
    testing::WriteBytes(cut, bytes);
    const std::string missing = dir.File("missing.zv");

    const ToolRun all = Tool({"--check", good, empty});
    EXPECT_EQ(all.status, 0);
    EXPECT_EQ(all.out, good + ": ok\n" + empty + ": ok\n");

    // The good file comes first and the missing one last, which shows that a refusal neither hides
    // earlier results nor stops the files after it. One refused file is enough for status 1.
    const ToolRun some = Tool({"--check", good, cut, missing});
    EXPECT_EQ(some.status, 1);
    // The path of the missing file appears twice: once as the line's prefix and once inside the
    // message.
    EXPECT_EQ(some.out, good + ": ok\n" + cut + ": Unexpected file format.\n" + missing + ": " +
                            missing + " was not found.\n");
}

// A name with a newline must not split its line and fake an "ok" line; a folder is named as
// one.
TEST_F(ZorvelReportTest, CheckEscapesControlCharactersAndNamesAFolder) {
    const std::string faked = Save("x.zv: ok\nevil\t\x01\x7f.zv", Document(DefaultPreferences()));
    const std::string missing = dir.File("gone\n.zv");
    // Newline and tab are expected as a backslash and a letter, other control bytes as \x and two
    // hex digits. The printable ": ok" within the name stays as it is, but can no longer stand at
    // the end of a line.
    const std::string escaped = dir.path() + "/x.zv: ok\\nevil\\t\\x01\\x7f.zv";
    const std::string missingEscaped = dir.path() + "/gone\\n.zv";

    const ToolRun run = Tool({"--check", faked, missing, dir.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, escaped + ": ok\n" + missingEscaped + ": " + missingEscaped +
                           " was not found.\n" + dir.path() + ": is a directory\n");

    // With --json the refusal goes to the error stream, and the name is escaped there in the same
    // way.
    const ToolRun json = Tool({"--json", missing});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.err, missingEscaped + ": " + missingEscaped + " was not found.\n");
}

// Zeros(3) gives "0,0,0", and a count of 0 gives an empty string.
std::string Zeros(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += i == 0 ? "0" : ",0";
    }
    return s;
}

TEST_F(ZorvelReportTest, JsonOfANewDocumentHasEverySavedMemberInOrder) {
    const ToolRun run = Tool({"--json", Save("new.zv", Document(DefaultPreferences()))});
    EXPECT_EQ(run.status, 0);
    // The whole output is compared as one string, so adding, dropping or moving a member breaks
    // this test. Empty lists are still written as [], and the bilayer trace always appears with
    // its 80 values.
    EXPECT_EQ(run.out,
              "{\"format\":\"zorvel-document\",\"version\":1,\"m_Prefs\":{\"xStep\":1,"
              "\"soundMode\":0,\"allowForSem\":1,\"computerId\":1,"
              "\"defaultSpeed\":5},\"m_RestRatio\":0,\"m_KoRest\":0.5,\"m_KoAction\":5,"
              "\"m_NaoRest\":155,\"m_NaoAction\":150,\"m_Temp\":293.16,\"m_CholoAction\":0,"
              "\"m_EKGroup\":0,\"m_ENaGroup\":0,\"m_bShowEqLines\":0,\"m_EK\":1,\"m_ENa\":1,"
              "\"m_PeakRatio\":0,\"m_AhpRatio\":0,\"m_RestResults\":[],\"m_ActionResults\":[],"
              "\"m_GroupTraces\":[],\"m_RestTraces\":[],\"m_ActionTraces\":[],"
              "\"m_RestPoints\":[],\"m_ActionPoints\":[],\"m_bRestFitDone\":0,"
              "\"m_bActionFitDone\":0,\"m_RestTrials\":[],\"m_ActionTrials\":[],"
              "\"m_RestCurve\":[],\"m_ActionCurve\":[],\"m_BilayerVm\":0,\"m_bBilayerVm\":0,"
              "\"m_BilayerTrace\":[" +
                  Zeros(80) + "]}\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(ZorvelReportTest, JsonWritesRecordsByFieldNameAndExactNumbers) {
    Document doc(DefaultPreferences());
    doc.prefs.computerId = 42;
    doc.prefs.defaultSpeed = 0;  // opens as 5
    // Numbers that are easily spoilt in writing: 0.1 must not grow extra digits, minus zero keeps
    // its sign, and a third needs 16 digits to read back as the same double. JSON has no number
    // for NaN or the infinities, so those are expected as quoted strings.
    doc.resting.ratio = 0.1;
    doc.resting.ko = -0.0;
    doc.action.ko = std::numeric_limits<double>::quiet_NaN();
    doc.resting.nao = std::numeric_limits<double>::infinity();
    doc.action.nao = -std::numeric_limits<double>::infinity();
    doc.temperature = 1e300;
    doc.action.cholo = 1.0 / 3.0;
    doc.resting.results.push_back(
        std::make_unique<RestingResult>(RestingResult{2.5, -80.25, 1, 5, -90, 50, 153}));
    doc.action.results.push_back(
        std::make_unique<ActionResult>(ActionResult{150, 40, 2, 4, -85, 55, -95, 0.5}));
    doc.restingGraph.trials.push_back(
        std::make_unique<CurveFitTrial>(CurveFitTrial{0.01, 2, 3, 4}));
    doc.restingGraph.pointCount = 1;
    doc.restingGraph.points[0] = {1, 2, 3, 4, 5, 6, 7, 8};
    // This point lies beyond pointCount and must not be written. The expected m_RestPoints list
    // below closes right after the first point, so a row of nines would break the match.
    doc.restingGraph.points[1] = {9, 9, 9, 9, 9, 9, 9, 9};
    doc.actionGraph.pointCount = 1;
    doc.actionGraph.points[0] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    doc.actionGraph.curveCount = 1;
    doc.actionGraph.curve[0] = {10, 20, 30};
    doc.experiment.groupTraces.push_back(std::make_unique<CroTrace>());

    const ToolRun run = Tool({"--json", Save("doc.zv", doc)});
    ASSERT_EQ(run.status, 0);
    const std::string& j = run.out;
    // The pieces include their brackets and commas, so they also fix the order of the fields and
    // where each list ends. Only the start of the blank group trace is checked.
    for (const char* part : {
             "\"computerId\":42,\"defaultSpeed\":5}",
             "\"m_RestRatio\":0.1,\"m_KoRest\":-0,\"m_KoAction\":\"nan\",\"m_NaoRest\":\"inf\","
             "\"m_NaoAction\":\"-inf\",\"m_Temp\":1e+300,\"m_CholoAction\":0.3333333333333333,",
             "\"m_RestResults\":[{\"m_Ko\":2.5,\"m_Vm\":-80.25,\"m_SEM\":1,\"m_n\":5,\"m_EK\":-90,"
             "\"m_ENa\":50,\"m_Nao\":153}]",
             "\"m_ActionResults\":[{\"m_Nao\":150,\"m_Vap\":40,\"m_SEM\":2,\"m_n\":4,\"m_Vah\":-85,"
             "\"m_ENa\":55,\"m_EK\":-95,\"m_Cholo\":0.5}]",
             "\"m_GroupTraces\":[[0,0,",
             "\"m_RestPoints\":[{\"Ko\":1,\"Vexp\":2,\"SEM\":3,\"Vtrial\":4,\"Vcalc\":5,\"EK\":6,"
             "\"ENa\":7,\"Nao\":8}],",
             "\"m_ActionPoints\":[{\"Nao\":1,\"Vexp\":2,\"SEM\":3,\"Vtrial\":4,\"Vcalc\":5,"
             "\"ENa\":6,\"EK\":7,\"Cholo\":8,\"Ko\":9}],",
             "\"m_RestTrials\":[{\"m_P\":0.01,\"m_AvSumSq\":2,\"m_AvSumSqSEM\":3,\"m_S\":4}]",
             "\"m_RestCurve\":[],\"m_ActionCurve\":[{\"x\":10,\"Vghk\":20,\"Eeq\":30}]",
         }) {
        EXPECT_NE(j.find(part), std::string::npos) << part << "\nin " << j;
    }
    // These names must not show up in the JSON. The number of points, for one, can be seen from
    // the length of its list.
    for (const char* absent : {"m_nRestPoints", "m_bExptActive", "m_bScrollToEnd", "m_pBest"}) {
        EXPECT_EQ(j.find(absent), std::string::npos) << absent;
    }
}

TEST_F(ZorvelReportTest, JsonOfARefusedFileSaysWhyAndFails) {
    const std::string missing = dir.File("gone.zv");
    const ToolRun run = Tool({"--json", missing});
    EXPECT_EQ(run.status, 1);
    // Nothing may reach the output stream on a refusal, so a program reading the JSON never gets
    // part of a document.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, missing + ": " + missing + " was not found.\n");
}

TEST_F(ZorvelReportTest, UsageErrorsPrintTheUsageAndExitWith2) {
    // A file that loads, so the errors below can come only from the arguments. Among them are
    // commands without a file, --json and --report with one file too many, an unknown report kind
    // and a file with no command.
    const std::string file = Save("a.zv", Document(DefaultPreferences()));
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--check"},
        {"--csv"},
        {"--fits"},
        {"--json"},
        {"--json", file, file},
        {"--report"},
        {"--report", "resting"},
        {"--report", "summary", file},
        {"--report", "resting", file, file},
        {"--frobnicate", file},
        {file},
        {"--help", "extra"},
    };
    for (const auto& args : cases) {
        // Labels a failure with the first argument and the number of arguments, such as "--json
        // ... 3". The empty list is handled apart because it has no args[0].
        SCOPED_TRACE(args.empty() ? "(nothing)" : args[0] + " ... " + std::to_string(args.size()));
        const ToolRun run = Tool(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: zorvel-report --check FILE..."), std::string::npos);
    }
}

TEST_F(ZorvelReportTest, HelpDocumentsEveryCommandAndReportKind) {
    // Help that was asked for goes to the output stream with status 0, while usage errors go to
    // the error stream with status 2.
    const ToolRun run = Tool({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* word : {"--check", "--csv", "--fits", "--json", "--report", "resting",
                             "action", "resting-fit", "action-fit", "--help", "Exit status"}) {
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
    }
}

TEST_F(ZorvelReportTest, ReportPrintsTheChosenReportOfTheFile) {
    Document saved = testing::RichDocument();
    saved.prefs.computerId = 4242;
    const std::string file = Save("r.zv", saved);
    // The expected text is made from the document as loaded, not as built, because loading can
    // change values: a default speed of 0 opens as 5. Both sides then start from the same data.
    Document loaded(DefaultPreferences());
    ASSERT_EQ(LoadDocument(file, loaded), std::nullopt);
    struct Case {
        const char* name;
        ReportKind kind;
    };
    for (const Case c :
         {Case{"resting", ReportKind::Resting}, Case{"action", ReportKind::Action},
          Case{"resting-fit", ReportKind::RestingFit}, Case{"action-fit", ReportKind::ActionFit}}) {
        SCOPED_TRACE(c.name);
        std::ostringstream expected;
        WriteReportText(loaded, c.kind, expected);
        const ToolRun run = Tool({"--report", c.name, file});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, expected.str());
        // A new document has computer ID 1, so 4242 shows that the report took its preferences
        // from the file.
        EXPECT_NE(run.out.find("Computer ID = 4242"), std::string::npos);
        EXPECT_EQ(Tool({"--report", c.name, dir.File("none.zv")}).status, 1);
    }
}

TEST_F(ZorvelReportTest, PreferencesFileIsNeverTouched) {
    const char* saved = std::getenv("TEMP");
    // The value is copied before TEMP is changed, as setenv may make the pointer from getenv
    // invalid.
    const std::string savedValue = saved != nullptr ? saved : "";
    // Stands in for the TEMP folder while the tool runs. Documents are saved in the fixture's own
    // folder, so anything found here afterwards was put there by the code under test.
    TempDir temp;
    ::setenv("TEMP", temp.path().c_str(), 1);
    const std::string file = Save("p.zv", Document(DefaultPreferences()));
    Tool({"--check", file});
    Tool({"--json", file});
    Tool({"--report", "resting", file});
    Tool({"--csv", file});
    Tool({"--fits", file});
    EXPECT_TRUE(temp.Names().empty());
    // A variable that was not set is removed again, not left empty, so later tests in this process
    // see the environment as it was. The check above is an EXPECT, so this runs even when it
    // fails.
    if (saved != nullptr) {
        ::setenv("TEMP", savedValue.c_str(), 1);
    } else {
        ::unsetenv("TEMP");
    }
}

// The installed program passes its arguments and exit status through.
TEST_F(ZorvelReportTest, ProgramRunsFromTheCommandLine) {
    const std::string file = Save("cli.zv", Document(DefaultPreferences()));
    // Runs a shell command, appends its output to out and returns its exit status, or -1 if it
    // could not be started or did not exit normally.
    const auto run = [](const std::string& command, std::string& out) {
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return -1;
        }
        char buf[4096];
        std::size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) {
            out.append(buf, n);
        }
        const int status = ::pclose(pipe);
        // pclose gives a wait status, not the exit code itself, so it has to be unpacked. A
        // program ended by a signal has no exit code and counts as -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string out;
    EXPECT_EQ(run(std::string(ZORVEL_REPORT_BINARY) + " --check '" + file + "'", out), 0);
    EXPECT_EQ(out, file + ": ok\n");
    // The lambda only appends, so the first run's text must be cleared.
    out.clear();
    // The pipe carries just the standard output, so the error stream is joined to it to catch the
    // usage text.
    EXPECT_EQ(run(std::string(ZORVEL_REPORT_BINARY) + " --bogus 2>&1", out), 2);
    EXPECT_NE(out.find("usage:"), std::string::npos);
}

}  // namespace
}  // namespace zorvel
