/*
 * Runs the command line of zorvel-report: RunZorvelReport looks at the first argument, checks how
 * many follow and hands over to one helper per command. Every file is opened through Open into a
 * fresh document with default preferences, so nothing carries over from one file to the next. The
 * two CSV commands share ClassTable, which may read files on several threads but prints from the
 * calling thread in the order given. Results go to out and problems to err, except that --check
 * prints its verdicts, good or bad, to out. The helpers' return values become the exit status.
 */
#include "tools/report_tool.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

#include "core/class_tables.h"
#include "core/csv.h"
#include "core/curve_fit.h"
#include "core/document.h"
#include "core/document_file.h"
#include "core/document_json.h"
#include "core/preferences.h"
#include "core/report_text.h"

namespace zorvel {

namespace {

// Printed to err after the message of a usage error, and to out at the head of the --help text.
constexpr char kUsage[] =
    "usage: zorvel-report --check FILE...\n"
    "       zorvel-report --csv FILE...\n"
    "       zorvel-report --fits FILE...\n"
    "       zorvel-report --json FILE\n"
    "       zorvel-report --report resting|action|resting-fit|action-fit FILE\n"
    "       zorvel-report --help | --version\n";

// The column lists are typed out here, while the printed headers come from kGroupColumns and
// kFitColumns, so a change of columns has to be made in both places. The exit statuses promised at
// the end are the ones returned by the functions below.
constexpr char kHelp[] =
    "Checks and prints Zorvel documents (.zv files) without the program's window.\n"
    "\n"
    "  --check FILE...   check each file; prints one line per file, \"FILE: ok\" or\n"
    "                    \"FILE: \" and the reason it cannot be opened (for example\n"
    "                    \"Unexpected file format.\"). Exit status 0 when every file is ok,\n"
    "                    1 otherwise. Control characters in names are printed as \\n, \\t\n"
    "                    or \\xNN, so every file stays on its own line.\n"
    "  --csv FILE...     print one CSV table of the recorded groups of every file, in\n"
    "                    the order given, resting groups then action groups, with the\n"
    "                    columns\n"
    "                      file,computer_id,experiment,group,ko_mM,nao_mM,cholo_mM,\n"
    "                      potential_mV,sem_mV,n,ahp_mV,ek_mV,ena_mV\n"
    "                    experiment is \"resting\" or \"action\"; group counts from 1\n"
    "                    within its experiment; potential_mV is Vm (resting) or the\n"
    "                    peak Vap (action). An action row has ko_mM 5 and its\n"
    "                    cholo_mM and ahp_mV (after-hyperpolarisation); a resting row\n"
    "                    leaves these two empty.\n"
    "  --fits FILE...    print one CSV row per file and graph (resting, action):\n"
    "                      file,computer_id,experiment,points,trials,allow_sem,\n"
    "                      best_p,best_score,optimum_p,optimum_score\n"
    "                    best_p and best_score: the best trial as the trials table\n"
    "                    picks it with the file's \"Allow for SEM\" choice (allow_sem\n"
    "                    1: the score is the average sum of squares corrected for\n"
    "                    SEM, 0: not corrected); empty without trials. optimum_p: the\n"
    "                    ratio PNa/PK from 0 to 1e6 (to a relative 1e-6) with the\n"
    "                    smallest such score over the graph's current points, and\n"
    "                    optimum_score that score; empty without points. The optimum\n"
    "                    is for marking: the program never shows it.\n"
    "                    Both tables follow RFC 4180: a header row, records ended by\n"
    "                    CR LF, a field with a comma, quote or line break quoted.\n"
    "                    Numbers have a '.' and the shortest form that reads back the\n"
    "                    same value. A file that cannot be opened is named on\n"
    "                    standard error with the reason and gives no rows; the other\n"
    "                    files are still printed, and the exit status is 1.\n"
    "  --json FILE       print the whole document as one JSON object: first \"format\":\n"
    "                    \"zorvel-document\" and \"version\": 1, then the document's\n"
    "                    members by name (m_Prefs, m_RestRatio, ..., m_BilayerTrace),\n"
    "                    each result and trial as an object keyed by its field names,\n"
    "                    traces as arrays of 80 numbers, graph points and curves as\n"
    "                    their used entries. Numbers are exact (the shortest form\n"
    "                    that reads back the same value); values that are not finite\n"
    "                    are the strings \"nan\", \"inf\" and \"-inf\". The JSON Schema\n"
    "                    zorvel-document.schema.json describes it.\n"
    "  --report KIND FILE\n"
    "                    print one report as plain text, one report line per line, table\n"
    "                    cells separated by a tab. KIND is one of:\n"
    "                      resting       the resting potential results\n"
    "                      action        the action potential results\n"
    "                      resting-fit   the resting curve fit\n"
    "                      action-fit    the action curve fit\n"
    "                    The curve-fit reports use the best trial as the trials table picks\n"
    "                    it, with the file's \"Allow for SEM\" choice.\n"
    "  --help            print this text.\n"
    "\n"
    "The preferences file is neither read nor written: every document starts from the\n"
    "default preferences and takes those stored in it.\n"
    "Exit status: 0 success, 1 a file could not be opened, 2 a usage error.\n";

// Returns the status as well as printing, so that a caller can report a problem and leave in one
// statement.
int Usage(std::ostream& err, const std::string& problem) {
    err << "zorvel-report: " << problem << '\n' << kUsage;
    return 2;
}

// The match is exact and case-sensitive; any other name gives nullopt, which the caller turns into
// a usage error. A new kind needs an entry here and its name in both kUsage and kHelp.
std::optional<ReportKind> ParseKind(const std::string& name) {
    struct Named {
        const char* name;
        ReportKind kind;
    };
    for (const Named n :
         {Named{"resting", ReportKind::Resting}, Named{"action", ReportKind::Action},
          Named{"resting-fit", ReportKind::RestingFit},
          Named{"action-fit", ReportKind::ActionFit}}) {
        if (name == n.name) {
            return n.kind;
        }
    }
    return std::nullopt;
}

// A name as one line of output: a newline in it must not start a line that looks like
// another file's, so control characters are written as \n, \t or \xNN.
std::string Printable(const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string printed;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test for less
        // than 0x20. The cast keeps them out of it, so UTF-8 names are printed unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            printed += "\\n";
        } else if (c == '\t') {
            printed += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            printed += "\\x";
            // High half first, always two digits: byte 0x1b gives 1 and b, printed as \x1b.
            printed += kHex[byte >> 4U];
            printed += kHex[byte & 0xfU];
        } else {
            printed += c;
        }
    }
    return printed;
}

// Why the file is not a document, or nothing when it opens.
std::optional<std::string> Open(const std::string& file, Document& doc) {
    struct stat st {};
    // A directory gets its own message. When stat itself fails, for example because the file does
    // not exist, the code goes on and leaves the reason to LoadDocument.
    if (::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        return std::string("is a directory");
    }
    return LoadDocument(file, doc);
}

// A bad file sets the status but does not end the loop, so each file gets its line. One failure
// among many is enough for status 1, and a later good file does not clear it.
int Check(const std::vector<std::string>& files, std::ostream& out) {
    int status = 0;
    for (const auto& file : files) {
        Document doc(DefaultPreferences());
        const auto error = Open(file, doc);
        out << Printable(file) << ": " << (error ? Printable(*error) : std::string("ok")) << '\n';
        if (error) {
            status = 1;
        }
    }
    return status;
}

// Loads the one file, or reports why not and gives nothing.
std::optional<Document> Load(const std::string& file, std::ostream& err) {
    Document doc(DefaultPreferences());
    if (const auto error = Open(file, doc)) {
        err << Printable(file) << ": " << Printable(*error) << '\n';
        return std::nullopt;
    }
    return doc;
}

// What one file gives a class table: its rows, or why it could not be opened.
struct FileRows {
    // Rows stay empty when error is set: ClassTable prints either the one or the other.
    std::string rows;
    std::optional<std::string> error;
};

// Threads for a class table: the files are independent, so a large class is read on several
// cores; a small one is not worth starting threads for.
unsigned TableWorkers(std::size_t files) {
    if (files < 32) return 1;
    // hardware_concurrency may return 0 when the number is unknown; the clamp turns that into 1.
    // The count includes the calling thread, so 1 means that no thread is started.
    return std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
}

// The tables of a class: each readable file adds its rows, each unreadable one its message,
// in the order the files were given.
template <typename AppendRows>
int ClassTable(const std::vector<std::string>& files, const TableRow& header, std::ostream& out,
               std::ostream& err, AppendRows appendRows) {
    // The header goes out before any file is opened, so the table has it even when no file can be
    // read.
    std::string text;
    AppendCsvRecord(text, header);
    out << text;
    // Runs on several threads at once. It keeps the document and the rows local, and appendRows
    // must likewise not change shared state without a lock.
    const auto rowsOf = [&](const std::string& file) {
        FileRows result;
        Document doc(DefaultPreferences());
        if (auto error = Open(file, doc)) {
            result.error = std::move(error);
        } else {
            appendRows(file, doc, result.rows);
        }
        return result;
    };
    const unsigned workers = TableWorkers(files.size());
    // Rows are held in memory for one batch at a time and printed before the next is read. 600
    // files make batches of 256, 256 and 88.
    constexpr std::size_t kBatch = 256;
    std::vector<FileRows> batch;
    int status = 0;
    for (std::size_t first = 0; first < files.size(); first += kBatch) {
        const std::size_t end = std::min(files.size(), first + kBatch);
        batch.assign(end - first, FileRows{});
        // Starts anew at the batch's first index. At the end of a batch each worker takes one
        // number past the last file and stops, so the counter must not be carried into the next
        // batch.
        std::atomic<std::size_t> next{first};
        const auto work = [&] {
            // The atomic increment gives each index to exactly one worker, and each worker writes
            // only the slots it took, so the batch needs no lock. The vector must not be resized
            // while the workers run.
            for (std::size_t i = next++; i < end; i = next++) batch[i - first] = rowsOf(files[i]);
        };
        {
            // The jthreads join when this block ends, so every slot is filled before the printing
            // loop reads it. Without the inner block they would still be running then.
            std::vector<std::jthread> helpers;
            // Counts from 1 because the calling thread does a worker's share itself: 4 workers
            // mean 3 helpers.
            for (unsigned w = 1; w < workers; ++w) helpers.emplace_back(work);
            work();
        }
        for (std::size_t i = first; i < end; ++i) {
            const FileRows& result = batch[i - first];
            if (result.error) {
                // What is already printed stays in order with the message.
                out << std::flush;
                err << Printable(files[i]) << ": " << Printable(*result.error) << '\n';
                status = 1;
            } else {
                out << result.rows;
            }
        }
    }
    return status;
}

int GroupTable(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    return ClassTable(files, HeaderRow(kGroupColumns), out, err,
                      [](const std::string& file, const Document& doc, std::string& text) {
                          AppendGroupCsv(text, file, doc);
                      });
}

int FitTable(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    return ClassTable(
        files, HeaderRow(kFitColumns), out, err,
        [](const std::string& file, const Document& doc, std::string& text) {
            // Two rows per file, resting before action, both made from the same loaded document.
            for (const FitKind kind : {FitKind::Resting, FitKind::Action}) {
                AppendCsvRecord(text, FitRow(file, doc.prefs.computerId, SummariseFit(doc, kind)));
            }
        });
}

}  // namespace

int RunZorvelReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        return Usage(err, "no command given");
    }
    const std::string& command = args[0];
    // Safe to form only because the empty case has returned above; with a command alone, rest is
    // empty.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h") {
        if (!rest.empty()) {
            return Usage(err, "--help takes no arguments");
        }
        out << kUsage << '\n' << kHelp;
        return 0;
    }
    if (command == "--version") {
        if (!rest.empty()) {
            return Usage(err, "--version takes no arguments");
        }
        out << "zorvel-report " ZORVEL_VERSION "\n";
        return 0;
    }
    if (command == "--check") {
        if (rest.empty()) {
            return Usage(err, "--check needs at least one file");
        }
        return Check(rest, out);
    }
    if (command == "--csv" || command == "--fits") {
        if (rest.empty()) {
            return Usage(err, command + " needs at least one file");
        }
        return command == "--csv" ? GroupTable(rest, out, err) : FitTable(rest, out, err);
    }
    if (command == "--json") {
        if (rest.size() != 1) {
            return Usage(err, "--json needs exactly one file");
        }
        // The document is loaded before anything is written, so a file that cannot be opened
        // leaves out empty.
        const auto doc = Load(rest[0], err);
        if (!doc) {
            return 1;
        }
        WriteDocumentJson(*doc, out);
        return 0;
    }
    if (command == "--report") {
        if (rest.empty()) {
            return Usage(err, "--report needs a report kind and a file");
        }
        // The kind is checked before the number of files, so a mistyped kind is named even when
        // the file is left out as well.
        const auto kind = ParseKind(rest[0]);
        if (!kind) {
            return Usage(err, "unknown report kind '" + rest[0] + "'");
        }
        if (rest.size() != 2) {
            return Usage(err, "--report needs a report kind and exactly one file");
        }
        const auto doc = Load(rest[1], err);
        if (!doc) {
            return 1;
        }
        WriteReportText(*doc, *kind, out);
        return 0;
    }
    // Reached only when no command matched, since each branch above returns.
    return Usage(err, "unknown option '" + command + "'");
}

}  // namespace zorvel
