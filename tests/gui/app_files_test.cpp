// File-New, Open, Save, Save As, the save question and the recent files, through the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSettings>

#include "core/document.h"
#include "drawing/command_ids.h"
#include "drawing/experiment_page.h"
#include "drawing/graph_page.h"
#include "drawing/recording_surface.h"
#include "drawing/report_page.h"
#include "drawing/table_pane.h"
#include "gui/app_test_support.h"
#include "gui/main_window.h"
#include "gui/page_view.h"
#include "gui/recent_files.h"

namespace zorvel::testing {
namespace {

// Runs the file commands through the main window, with the answers and file paths queued in the
// harness beforehand and the questions recorded as they come. Each test changes the document
// directly, sends a command, then checks the questions, the document, the window title, the
// modified state or the file on disk. Answers are used up in the order asked, so they must be set
// before the command. The document pointer is fetched once and stays good across New and Open,
// which refill the same object.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = &h.Start();
        frame = app->Frame();
        doc = app->GetDocument();
        h.messages.asked.clear();
    }
    // Changes the document behind the window's back and marks nothing as modified, so a later save
    // question shows that the change itself was detected. The document takes ownership of the
    // result.
    void AddResult(double ko) {
        auto result = std::make_unique<RestingResult>();
        result->ko = ko;
        doc->resting.results.push_back(std::move(result));
    }
    AppHarness h;
    Application* app = nullptr;
    MainWindow* frame = nullptr;
    Document* doc = nullptr;
};

TEST_F(FilesTest, FileNewAsksTheDeleteQuestionFirstThenOffersToSave) {
    AddResult(10);
    doc->restingGraph.pointCount = 3;
    app->Files().MarkModified();
    h.messages.answers = {MessageAnswer::No /* delete all? */};
    frame->OnCommand(cmd::kFileNew);
    ASSERT_EQ(h.messages.asked.size(), 1u);  // No: nothing more is asked
    EXPECT_EQ(h.messages.asked[0].text,
              "Are you sure that you want to delete all Experimental Data, Graph Plotting Data "
              "and Curve-Fitting Trials?");
    EXPECT_EQ(h.messages.asked[0].caption, "Confirm 'File-New'");
    EXPECT_EQ(h.messages.asked[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(h.messages.asked[0].icon, MessageIcon::Question);
    EXPECT_EQ(doc->resting.results.size(), 1u);
    EXPECT_EQ(doc->restingGraph.pointCount, 3);

    h.messages.asked.clear();
    // The first answer allows the deletion and the second declines the save, so no save path is
    // needed and the work is dropped.
    h.messages.answers = {MessageAnswer::Yes, MessageAnswer::No /* save changes? */};
    frame->OnCommand(cmd::kFileNew);
    ASSERT_EQ(h.messages.asked.size(), 2u);
    EXPECT_EQ(h.messages.asked[0].caption, "Confirm 'File-New'");
    EXPECT_EQ(h.messages.asked[1].text, "Save changes to Untitled?");
    EXPECT_EQ(h.messages.asked[1].buttons, MessageButtons::YesNoCancel);
    EXPECT_TRUE(doc->resting.results.empty());
    EXPECT_EQ(doc->restingGraph.pointCount, 0);
    EXPECT_FALSE(app->Files().IsModified());
}

TEST_F(FilesTest, NewKeepsTheCurrentPageAndCancelAtTheSaveQuestionStopsIt) {
    frame->OnCommand(cmd::kModeGraphResting);
    h.messages.answers = {MessageAnswer::Yes};
    frame->OnCommand(cmd::kFileNew);
    EXPECT_EQ(frame->View()->Mode(), kModeRestingGraph);

    AddResult(5);  // work not on disk: found without anyone marking it
    h.messages.asked.clear();
    // The deletion was already agreed to, yet Cancel must still keep the result. Nothing may be
    // cleared until both questions are answered.
    h.messages.answers = {MessageAnswer::Yes, MessageAnswer::Cancel};
    frame->OnCommand(cmd::kFileNew);
    ASSERT_EQ(h.messages.asked.size(), 2u);
    EXPECT_EQ(h.messages.asked[1].text, "Save changes to Untitled?");
    EXPECT_EQ(doc->resting.results.size(), 1u);
}

TEST_F(FilesTest, SaveAndReopenThroughTheWindow) {
    AddResult(20);
    doc->restingGraph.pointCount = 1;
    // The values sit in different parts of the document, so a part left out when writing or
    // reading shows up below. -40.5 is exact in binary and can be compared with ==.
    doc->restingGraph.points[0].ko = 20;
    doc->restingGraph.points[0].vexp = -40.5;
    doc->bilayer.vm = -12;
    const std::string path = h.Path("first").toStdString();  // no extension: ".zv" is added
    h.files.savePaths = {path};
    frame->OnCommand(cmd::kFileSave);  // untitled: Save goes through Save As
    // The text after << is evaluated only when the assertion fails, and then asked[0] exists.
    ASSERT_TRUE(h.messages.asked.empty()) << h.messages.asked[0].text;
    EXPECT_EQ(h.files.suggestions, std::vector<std::string>{"Untitled.zv"});
    ASSERT_TRUE(QFile::exists(h.Path("first.zv")));
    EXPECT_EQ(frame->windowTitle(), "first.zv - ZORVEL for Windows");
    EXPECT_FALSE(app->Files().IsModified());

    h.messages.answers = {MessageAnswer::Yes};
    frame->OnCommand(cmd::kFileNew);
    ASSERT_TRUE(doc->resting.results.empty());
    EXPECT_EQ(frame->windowTitle(), "Untitled - ZORVEL for Windows");

    // New has just emptied the document, so the values checked next can only come from the file.
    h.files.openPaths = {h.Path("first.zv").toStdString()};
    frame->OnCommand(cmd::kFileOpen);
    ASSERT_EQ(doc->resting.results.size(), 1u);
    EXPECT_EQ(doc->resting.results[0]->ko, 20);
    EXPECT_EQ(doc->restingGraph.pointCount, 1);
    EXPECT_EQ(doc->restingGraph.points[0].vexp, -40.5);
    EXPECT_EQ(doc->bilayer.vm, -12);
    EXPECT_FALSE(app->Files().IsModified());
    EXPECT_EQ(frame->windowTitle(), "first.zv - ZORVEL for Windows");

    // A change after opening is noticed at exit.
    doc->restingGraph.pointCount = 2;
    EXPECT_TRUE(app->Files().IsModified());
    h.messages.asked.clear();
    h.messages.answers = {MessageAnswer::Cancel};
    frame->show();
    // close() returns false when the window refuses to close, which is how Cancel shows here.
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(h.messages.asked.at(0).text, "Save changes to first.zv?");
    h.messages.answers = {MessageAnswer::Yes};  // saves to the same file
    EXPECT_TRUE(frame->close());
    // Reads the file into a separate document, so the check sees the disk and not the program's
    // memory. The first save wrote a pointCount of 1, so 2 proves that closing saved again.
    Document reread(app->ProgramPrefs());
    // A false result from load means that there was no error.
    ASSERT_FALSE(StandardDocumentIo().load(h.Path("first.zv").toStdString(), reread));
    EXPECT_EQ(reread.restingGraph.pointCount, 2);
}

TEST_F(FilesTest, NewAndOpenShowTablesAndReportsFromTheirTop) {
    for (int i = 0; i < 40; ++i) {
        AddResult(5 + i);
        doc->restingGraph.trials.push_back(
            std::make_unique<CurveFitTrial>(CurveFitTrial{0.01 * (i + 1), 1, 1, 1}));
    }
    h.files.savePaths = {h.Path("long.zv").toStdString()};
    // Saving first gives Open a file with the same 40 rows and leaves no unsaved changes to ask
    // about.
    frame->OnCommand(cmd::kFileSaveAs);
    ASSERT_FALSE(app->Files().IsModified());
    PageView* view = frame->View();
    auto* experiment = dynamic_cast<ExperimentPage*>(view->Page(kModeRestingExpt));
    auto* graph = dynamic_cast<GraphPage*>(view->Page(kModeRestingGraph));
    auto* report = dynamic_cast<ReportPage*>(view->Page(kModeRestingReport));
    ASSERT_TRUE(experiment && graph && report);
    auto* results = dynamic_cast<TablePane*>(experiment->ResultsTable());
    ASSERT_NE(results, nullptr);
    // Moves everything away from the top and asserts that it did; without that, the zero checks
    // afterwards would pass even if nothing had been reset.
    const auto scrollToEnds = [&] {
        for (DisplayPage* page :
             {static_cast<DisplayPage*>(experiment), static_cast<DisplayPage*>(graph),
              static_cast<DisplayPage*>(report)}) {
            RecordingSurface surface;
            page->Draw(surface);  // the report knows its lines once drawn
            page->OnVScroll(ScrollCode::Bottom, 0, page->ScrollBar());
        }
        ASSERT_EQ(results->ScrollPos(), 50);
        ASSERT_EQ(graph->GetTrialsPane().ScrollPos(), 53);
        ASSERT_GT(report->ScrollPosition(), 40);
    };
    const auto expectTops = [&](const char* after) {
        EXPECT_EQ(results->ScrollPos(), 0) << after;
        EXPECT_EQ(graph->GetTrialsPane().ScrollPos(), 0) << after;
        EXPECT_EQ(report->ScrollPosition(), 0) << after;
        // The bar's own position is checked apart from the pane's, as one could be reset without
        // the other.
        EXPECT_EQ(graph->ScrollBar()->Position(), 0) << after;
    };

    scrollToEnds();
    h.files.openPaths = {h.Path("long.zv").toStdString()};
    // The file holds as many rows as the document already shows, so the return to the top cannot
    // come from the contents getting shorter.
    frame->OnCommand(cmd::kFileOpen);
    ASSERT_EQ(doc->restingGraph.trials.size(), 40u);
    expectTops("Open");

    // Open has just reset the positions, so New needs them moved away again.
    scrollToEnds();
    h.messages.answers = {MessageAnswer::Yes};
    frame->OnCommand(cmd::kFileNew);
    ASSERT_TRUE(doc->restingGraph.trials.empty());
    expectTops("New");
}

TEST_F(FilesTest, RefusedOrMissingFilesLeaveTheWorkAsItWas) {
    AddResult(7);
    // With unsaved work each attempt asks to save first, which makes that asked[0] and the refusal
    // asked[1].
    app->Files().MarkModified();
    QFile bad(h.Path("bad.zv"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a document at all, but long enough to be read for a while");
    bad.close();
    QFile huge(h.Path("huge.zv"));  // sparse: no disk space, and never read
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // 2 << 30 is 2147483648 bytes, far above the 64 MB limit. It is one more than a 32-bit int
    // holds, hence the qint64.
    ASSERT_TRUE(huge.resize(qint64{2} << 30));
    huge.close();
    struct Case {
        QString path;
        std::string message;
    };
    for (const Case& c :
         {Case{h.Path("bad.zv"), "Unexpected file format."},
          Case{h.Path("huge.zv"), h.Path("huge.zv").toStdString() +
                                      " is larger than 64 MB and cannot be a ZORVEL "
                                      "document."},
          Case{h.Path("gone.zv"), h.Path("gone.zv").toStdString() + " was not found."}}) {
        h.messages.asked.clear();
        h.messages.answers = {MessageAnswer::No};  // don't save first
        EXPECT_FALSE(app->Files().OpenPath(c.path));
        ASSERT_EQ(h.messages.asked.size(), 2u);
        EXPECT_EQ(h.messages.asked[1].text, c.message);
        EXPECT_EQ(h.messages.asked[1].icon, MessageIcon::Exclamation);
        ASSERT_EQ(doc->resting.results.size(), 1u);
        EXPECT_EQ(doc->resting.results[0]->ko, 7);
        // The name of a file that could not be opened must not be taken over as the document's
        // own.
        EXPECT_EQ(frame->windowTitle(), "Untitled - ZORVEL for Windows");
    }
}

// Another program (a second window, a synced folder) changed the document's file: the save
// asks first, and No, the default, leaves that program's bytes.
TEST_F(FilesTest, SaveAsksBeforeOverwritingAnotherProgramsChanges) {
    const QString path = h.Path("lab.zv");
    const std::string question =
        path.toStdString() + " was changed by another program since it was opened. Overwrite it?";
    // WriteOnly truncates, so the file then holds this text alone, which is not a document. The
    // reload further down can therefore succeed only if the save really replaced it.
    const auto changeOnDisk = [&] {
        QFile other(path);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("another program's version");
        other.close();
    };
    const auto fileBytes = [&] {
        QFile f(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns
        // the bytes.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    AddResult(1);
    h.files.savePaths = {path.toStdString()};
    frame->OnCommand(cmd::kFileSaveAs);
    AddResult(2);
    // The program's own earlier save must count as the known state of the file, or each second
    // save would raise the question.
    frame->OnCommand(cmd::kFileSave);  // nothing changed on disk: no question
    ASSERT_TRUE(h.messages.asked.empty()) << h.messages.asked[0].text;

    // The known state of the file comes from a save in the first pass and from opening it in the
    // second; both must notice the change.
    for (const bool afterOpening : {false, true}) {
        SCOPED_TRACE(afterOpening ? "opened" : "saved");
        if (afterOpening) {
            ASSERT_TRUE(app->Files().OpenPath(path));
        }
        h.messages.asked.clear();
        changeOnDisk();
        AddResult(3);
        frame->OnCommand(cmd::kFileSave);  // unanswered: the default
        ASSERT_EQ(h.messages.Texts(), std::vector<std::string>{question});
        EXPECT_EQ(h.messages.asked[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(h.messages.asked[0].icon, MessageIcon::Question);
        EXPECT_EQ(fileBytes(), QByteArray("another program's version"));
        // A declined save must not count as saved, or the new result could be lost later without a
        // question.
        EXPECT_TRUE(app->Files().IsModified());

        h.messages.asked.clear();
        h.messages.answers = {MessageAnswer::Yes};
        frame->OnCommand(cmd::kFileSave);
        EXPECT_EQ(h.messages.Texts(), std::vector<std::string>{question});
        EXPECT_FALSE(app->Files().IsModified());
        Document reread(app->ProgramPrefs());
        ASSERT_FALSE(StandardDocumentIo().load(path.toStdString(), reread));
        // The first pass saves three results (1, 2 and 3); the second opens those three, adds
        // another and saves four.
        EXPECT_EQ(reread.resting.results.size(), doc->resting.results.size());
    }
}

TEST_F(FilesTest, FailedSaveKeepsTheDocumentModifiedAndSaysSo) {
    AddResult(3);
    // The folders in this path do not exist, so the file cannot be created.
    h.files.savePaths = {h.Path("no/such/dir/x.zv").toStdString()};
    frame->OnCommand(cmd::kFileSaveAs);
    ASSERT_EQ(h.messages.asked.size(), 1u);
    EXPECT_EQ(h.messages.asked[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(app->Files().IsModified());
    // The new name is taken over only when the write succeeds.
    EXPECT_EQ(frame->windowTitle(), "Untitled - ZORVEL for Windows");
}

TEST_F(FilesTest, RecentFilesKeepTheFourNewestFirstAndPersist) {
    // After e.zv the list is e, d, c, b, with a.zv pushed out. Saving c.zv again moves it to the
    // front instead of adding it twice: c, e, d, b.
    for (const char* name : {"a.zv", "b.zv", "c.zv", "d.zv", "e.zv", "c.zv"}) {
        h.files.savePaths = {h.Path(name).toStdString()};
        frame->OnCommand(cmd::kFileSaveAs);
    }
    const QStringList expected = {h.Path("c.zv"), h.Path("e.zv"), h.Path("d.zv"), h.Path("b.zv")};
    EXPECT_EQ(app->Recent().Entries(), expected);
    // A fresh list has no entries of its own, so what it loads is what the program stored, order
    // included.
    RecentFiles reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.Entries(), expected);

    QStringList texts;
    for (QAction* a : frame->FileMenu()->actions()) {
        // Recent entries start with & and a digit, which tells them from the other menu items. The
        // startsWith test comes first so that at(1) is not reached for an empty text.
        if (a->text().startsWith('&') && a->text().at(1).isDigit()) texts << a->text();
    }
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[0], "&1 " + h.Path("c.zv"));

    // Opening an entry reads that file.
    AddResult(99);
    // The added result counts as unsaved work, so opening asks first; No lets it go.
    h.messages.answers = {MessageAnswer::No};
    for (QAction* a : frame->FileMenu()->actions()) {
        if (a->text() == "&2 " + h.Path("e.zv")) a->trigger();
    }
    EXPECT_EQ(frame->windowTitle(), "e.zv - ZORVEL for Windows");
    // Every file in this test was saved from an empty document, so an empty list shows that e.zv
    // replaced the added result.
    EXPECT_TRUE(doc->resting.results.empty());
}

}  // namespace
}  // namespace zorvel::testing
