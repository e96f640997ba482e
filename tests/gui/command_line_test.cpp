// The program's command line: modes, usage errors and document names kept byte for byte, then
// the real program asked for help and its version with no display at all.
#include "gui/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QGuiApplication>
#include <QIcon>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/file_names.h"
#include "gui/gui_test_app.h"
#include "gui/process_setup.h"

namespace zorvel {
namespace {

using Mode = CommandLine::Mode;

// One command line and what parsing must make of it. name becomes part of the test's name, so it
// must be unique and free of spaces and punctuation.
struct ParseCase {
    const char* name;
    // The program's own name is not among them: an empty list is a start with no document.
    std::vector<std::string> arguments;
    Mode mode;
    std::string document;
};

class ParseCommandLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineTest, GivesModeAndDocument) {
    const ParseCase& c = GetParam();
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.mode, c.mode) << line.error;
    EXPECT_EQ(line.document, c.document);
}

// Words left over in Run mode form one name, joined by a single space: my and work.zv give "my
// work.zv", and the double quotes around such a name are dropped. Spaces inside one argument stay.
// After -- even --help is a name. Refused lines must leave document empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLineTest,
    ::testing::Values(
        ParseCase{"Nothing", {}, Mode::Run, ""},
        ParseCase{"OneName", {"alice.zv"}, Mode::Run, "alice.zv"},
        ParseCase{"SpacesKept", {" alice .zv "}, Mode::Run, " alice .zv "},
        ParseCase{"NotUtf8", {"caf\xe9\xff.zv"}, Mode::Run, "caf\xe9\xff.zv"},
        ParseCase{"WordsJoined", {"my", "work.zv"}, Mode::Run, "my work.zv"},
        ParseCase{"QuotesDropped", {"\"my", "work.zv\""}, Mode::Run, "my work.zv"},
        ParseCase{"DashDashEndsOptions", {"--", "--help"}, Mode::Run, "--help"},
        ParseCase{"Help", {"--help"}, Mode::Help, ""},
        ParseCase{"ShortHelp", {"-h"}, Mode::Help, ""},
        ParseCase{"Version", {"--version"}, Mode::Version, ""},
        ParseCase{"UnknownOption", {"--bogus"}, Mode::UsageError, ""},
        ParseCase{"HelpWithMore", {"--help", "x.zv"}, Mode::UsageError, ""},
        ParseCase{"ExportNeedsTwo", {"--export-pdf", "out.pdf"}, Mode::UsageError, ""},
        ParseCase{
            "ExportTakesOne", {"--export-pdf", "o.pdf", "a.zv", "b.zv"}, Mode::UsageError, ""},
        ParseCase{"ClassNeedsAFile", {"--export-class-pdf", "o.pdf"}, Mode::UsageError, ""}),
    [](const ::testing::TestParamInfo<ParseCase>& param) { return std::string(param.param.name); });

// Export modes fill the documents list instead of joining words, so a.zv and b.zv stay two names.
TEST(ParseCommandLine, ExportModesTakeTheOutputThenTheDocuments) {
    const CommandLine one = ParseCommandLine({"--export-pdf", "out.pdf", "alice.zv"});
    EXPECT_EQ(one.mode, Mode::ExportPdf);
    EXPECT_EQ(one.output, "out.pdf");
    EXPECT_EQ(one.documents, (std::vector<std::string>{"alice.zv"}));
    const CommandLine all = ParseCommandLine({"--export-class-pdf", "c.pdf", "a.zv", "b.zv"});
    EXPECT_EQ(all.mode, Mode::ExportClassPdf);
    EXPECT_EQ(all.documents, (std::vector<std::string>{"a.zv", "b.zv"}));
}

// Turning bytes into title text and back must give the same bytes, or a document could be opened
// or saved under another name.
TEST(FileNames, EveryByteStringSurvivesTheWindowsTitleText) {
    // Not all of these are valid UTF-8: in caf\xe9.zv the \xe9 lacks its following bytes, and an
    // ordinary UTF-8 decode would replace it and lose the original.
    const std::vector<std::string> names = {"plain.zv",
                                            "caf\xc3\xa9.zv",
                                            "caf\xe9.zv",
                                            "\xff\xfe\x80",
                                            "\xe4\xb8\xad\xe6\x96\x87.zv",
                                            "\xf0\x9f\x90\x9f",
                                            "\xed\xa0\x80",
                                            "\xc0\xaf"};
    for (const std::string& name : names) {
        EXPECT_EQ(FileNameBytes(FileNameFromBytes(name)), name);
    }
    // The round trip alone would accept any reversible mapping; valid UTF-8 must also come out as
    // the readable text.
    EXPECT_EQ(FileNameFromBytes("caf\xc3\xa9.zv"), QString::fromUtf8("caf\xc3\xa9.zv"));
}

// Runs the real program with no display and no platform chosen; returns its exit status.
int RunProgram(const std::string& arguments, std::string& out) {
    // The arguments reach the shell unquoted, so a caller can add redirections to them. The pipe
    // carries standard output alone.
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " ZORVEL_PROGRAM " " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    std::array<char, 512> buffer{};
    // Cleared so that a test can reuse one string for several runs.
    out.clear();
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
    const int status = pclose(pipe);
    // A program ended by a signal has no exit status; -1 cannot be mistaken for one, since those
    // run from 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramCommandLine, HelpAndVersionNeedNoDisplay) {
    std::string out;
    EXPECT_EQ(RunProgram("--help", out), 0);
    EXPECT_NE(out.find("Usage: zorvel [FILE.zv]"), std::string::npos) << out;
    EXPECT_NE(out.find("--export-pdf"), std::string::npos);
    EXPECT_EQ(RunProgram("--version", out), 0);
    EXPECT_EQ(out, "zorvel " ZORVEL_VERSION "\n");
}

TEST(ProgramCommandLine, UnknownOptionGivesTheUsageOnStandardErrorAndStatusTwo) {
    std::string out;
    // The order matters: standard error is first sent to the pipe, then standard output is
    // discarded. The other way round both would be discarded.
    EXPECT_EQ(RunProgram("--bogus 2>&1 >/dev/null", out), 2);
    EXPECT_NE(out.find("unknown option --bogus"), std::string::npos) << out;
    EXPECT_NE(out.find("Usage:"), std::string::npos);
}

// The window belongs to the installed desktop entry and shows the program's icon at the sizes
// a desktop asks for, from inside the program.
TEST(ProcessSetup, AnnouncesTheDesktopEntryAndTheWindowIcon) {
    testing::EnsureGuiApp();
    SetUpProcess();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.zorvel.Zorvel"));
    const QIcon icon = QGuiApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    // QIcon does not enlarge a stored pixmap, so an exact 48 x 48 shows that the icon can fill
    // that size.
    EXPECT_EQ(icon.pixmap(QSize(48, 48)).size(), QSize(48, 48));
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_EQ(sizes.size(), 6);
    EXPECT_TRUE(sizes.contains(QSize(64, 64)));
}

}  // namespace
}  // namespace zorvel
