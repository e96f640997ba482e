#include "gui/pdf_export.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "core/curve_fit.h"
#include "core/document.h"
#include "core/document_file.h"
#include "core/notifier.h"
#include "core/preferences.h"
#include "drawing/class_graph_page.h"
#include "drawing/command_ids.h"
#include "drawing/detached_scroll_bar.h"
#include "drawing/graph_page.h"
#include "drawing/graph_page_dialogs.h"
#include "drawing/report_page.h"
#include "drawing/view_host.h"
#include "gui/painter_surface.h"

namespace zorvel {

namespace {

constexpr char kProgram[] = "zorvel";

// Buttons that nobody sees: a printed page never shows them (nor its scroll bars, detached
// ones that cannot show).
class UnseenButton : public PageButton {
public:
    UnseenButton(std::string caption, int id) : m_caption(std::move(caption)), m_id(id) {}
    int CommandId() const override { return m_id; }
    std::string Caption() const override { return m_caption; }
    void SetCaption(const std::string& caption) override { m_caption = caption; }
    void Show(bool) override {}
    bool IsVisible() const override { return false; }
    void SetEnabled(bool) override {}
    void Move(const Rect& rect) override { m_geometry = rect; }
    Rect Geometry() const override { return m_geometry; }

private:
    std::string m_caption;
    int m_id;
    Rect m_geometry{};
};

// What a page says to the user goes to standard error.
class ErrorStreamNotifier : public Notifier {
public:
    void Notify(const std::string& text, const std::string& caption, MessageIcon) override {
        std::cerr << kProgram << ": " << (caption.empty() ? "" : caption + ": ") << text << '\n';
    }
};

// The pages never ask while printing; should one try, nothing is chosen.
class NoAnswers : public GraphPageDialogs {
public:
    bool EditPoints(FitKind, std::vector<PointRow>&) override { return false; }
    std::optional<TrialAnswer> AskTrial(const TrialRequest&) override { return std::nullopt; }
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
};

// A view that only prints: it holds the document and the size of the page being printed, as
// the window's view records it for each printed page.
class PrintingView : public ViewHost {
public:
    explicit PrintingView(Document& doc) : m_document(doc) {}

    void StartPage(const Rect& printable) {
        m_width = printable.Width();
        m_height = printable.Height();
    }

    Document* GetDocument() const override { return &m_document; }
    Rect ClientRect() const override { return {0, 0, m_width, m_height}; }
    int PrintWidth() const override { return m_width; }
    int PrintHeight() const override { return m_height; }
    void Invalidate() override {}
    void InvalidateRect(const Rect&) override {}
    void DrawOutsidePaint(const Rect&, const std::function<void(Surface&)>&) override {}
    Notifier& Messages() override { return m_notifier; }
    std::unique_ptr<PageButton> CreateButton(const std::string& caption, int commandId,
                                             ButtonFontKind) override {
        return std::make_unique<UnseenButton>(caption, commandId);
    }
    std::unique_ptr<PageScrollBar> CreateScrollBar(int commandId) override {
        return std::make_unique<DetachedScrollBar>(commandId, false);
    }

private:
    Document& m_document;
    ErrorStreamNotifier m_notifier;
    int m_width = 0;
    int m_height = 0;
};

// A command's standard error carries its own messages; of the toolkit's only the errors.
void ToolkitErrorsOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << kProgram << ": " << message.toStdString() << '\n';
    }
}

// The toolkit for drawing and printing, on the offscreen platform unless the environment
// names another; none is made when the process already has one.
std::unique_ptr<QGuiApplication> StartToolkit() {
    if (QCoreApplication::instance() != nullptr) return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(ToolkitErrorsOnly);
    static int argc = 1;
    static char name[] = "zorvel";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

std::optional<Document> Load(const std::string& file) {
    Document doc(DefaultPreferences());
    if (const auto error = LoadDocument(file, doc)) {
        std::cerr << file << ": " << *error << '\n';
        return std::nullopt;
    }
    return doc;
}

// Whether writing `out` would replace one of the inputs.
bool OverwritesInput(const std::string& out, const std::vector<std::string>& inputs) {
    std::error_code ec;
    for (const std::string& input : inputs) {
        if (std::filesystem::equivalent(out, input, ec)) return true;
    }
    return false;
}

int UsageError(const std::string& problem) {
    std::cerr << kProgram << ": " << problem << '\n';
    return 2;
}

// Prints through the PDF printer into a private scratch file, then writes the finished PDF
// over `out` through a new file in its folder (renamed into place). `draw` returns false when
// a page could not be started; nothing is written then.
int WritePdf(const std::string& out, const QString& title, bool landscape,
             const std::function<bool(PrinterSurface&)>& draw) {
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::cerr << kProgram
                  << ": no temporary folder for the PDF: " << scratch.errorString().toStdString()
                  << '\n';
        return 1;
    }
    const QString pdf = scratch.filePath("export.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setDocName(title);
    printer.setCreator("Zorvel");
    if (landscape) printer.setPageOrientation(QPageLayout::Landscape);
    bool drawn = false;
    {
        PrinterSurface surface(printer);
        if (!surface.IsActive()) {
            std::cerr << kProgram << ": the PDF could not be started\n";
            return 1;
        }
        drawn = draw(surface);
    }  // the job ends with the surface
    QFile file(pdf);
    if (!drawn || printer.printerState() == QPrinter::Error || !file.open(QIODevice::ReadOnly)) {
        std::cerr << kProgram << ": the PDF was not written\n";
        return 1;
    }
    const QByteArray bytes = file.readAll();
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             static_cast<std::size_t>(bytes.size()));
    if (const int error = WriteFileAtomically(out, data, AtomicWriteOptions{})) {
        std::cerr << out << ": "
                  << (error == kWriteMadeNoProgress ? "the write made no progress"
                                                    : std::strerror(error))
                  << '\n';
        return 1;
    }
    return 0;
}

QString Title(const std::string& path) {
    return QString::fromStdString(std::filesystem::path(path).filename().string());
}

}  // namespace

int RunExportPdf(const std::string& out, const std::string& document) {
    if (out.empty() || document.empty()) {
        return UsageError("--export-pdf needs OUT.pdf and one FILE");
    }
    if (OverwritesInput(out, {document})) {
        return UsageError("--export-pdf would write the PDF over its own document " + document);
    }
    std::optional<Document> doc = Load(document);
    if (!doc) return 1;
    const std::unique_ptr<QGuiApplication> toolkit = StartToolkit();
    // The curve-fit reports name the best trials as the trials tables pick them.
    UpdateBestTrial(*doc, FitKind::Resting);
    UpdateBestTrial(*doc, FitKind::Action);

    PrintingView view(*doc);
    std::vector<std::unique_ptr<DisplayPage>> pages;
    for (const int mode :
         {kModeRestingReport, kModeActionReport, kModeRestingFitReport, kModeActionFitReport}) {
        pages.push_back(CreateReportPage(mode, view));
    }
    pages.push_back(std::make_unique<RestingGraphPage>(&view, std::make_unique<NoAnswers>()));
    pages.push_back(std::make_unique<ActionGraphPage>(&view, std::make_unique<NoAnswers>()));

    return WritePdf(out, "Zorvel: " + Title(document), false, [&](PrinterSurface& surface) {
        bool first = true;
        for (const auto& page : pages) {
            if (!first && !surface.NewPage()) return false;
            first = false;
            view.StartPage(surface.PrintableArea());
            page->Draw(surface);
        }
        return true;
    });
}

int RunExportClassPdf(const std::string& out, const std::vector<std::string>& files) {
    if (out.empty() || files.empty()) {
        return UsageError("--export-class-pdf needs OUT.pdf and at least one FILE");
    }
    if (OverwritesInput(out, files)) {
        return UsageError("--export-class-pdf would write the PDF over one of its documents");
    }
    int status = 0;
    ClassPages pages;
    std::size_t readable = 0;
    for (const std::string& file : files) {
        const std::optional<Document> doc = Load(file);
        if (!doc) {
            status = 1;
            continue;
        }
        AddStudent(pages, file, *doc);
        ++readable;
    }
    if (readable == 0) {
        std::cerr << kProgram << ": no document could be opened; no PDF written\n";
        return 1;
    }
    FinishClassPages(pages);
    const std::unique_ptr<QGuiApplication> toolkit = StartToolkit();
    const int written = WritePdf(out, "Zorvel: the class", true, [&](PrinterSurface& surface) {
        DrawClassPages(surface, pages);
        return true;
    });
    return written != 0 ? written : status;
}

}  // namespace zorvel
