#include "gui/print_commands.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

#include "gui/application.h"
#include "gui/page_view.h"

namespace zorvel {

namespace {

struct PrintChoice {
    bool made = false;
    bool toFile = false;
    QString printerName;
    QString fileName;
};

PrintChoice& LastPrintChoice() {
    static PrintChoice choice;
    return choice;
}

}  // namespace

void RememberPrintChoice(const QPrinter& printer) {
    PrintChoice& choice = LastPrintChoice();
    choice.made = true;
    choice.toFile = printer.outputFormat() == QPrinter::PdfFormat;
    choice.printerName = printer.printerName();
    choice.fileName = printer.outputFileName();
}

void ForgetPrintChoice() {
    LastPrintChoice() = {};
}

void ApplyPrintChoice(QPrintDialog& dialog) {
    const PrintChoice& choice = LastPrintChoice();
    QPrinter* printer = dialog.printer();
    if (!choice.made || printer == nullptr) return;
    // The fields are those of Qt's own print dialog: its printer list and output file.
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    if (choice.toFile) {
        // Shown, the dialog selects "Print to File (PDF)" for a printer that prints to a file.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(choice.fileName);
        if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) {
            file->setText(choice.fileName);
        }
    } else if (printers != nullptr) {
        const int index = printers->findText(choice.printerName);
        if (index >= 0) printers->setCurrentIndex(index);
    }
}

QPrinter& SharedPrinter() {
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

void PrintCurrentPage(Application& app, PageView& view) {
    QPrinter& printer = SharedPrinter();
    // The job carries the document's title: print queues and PDF files show it.
    printer.setDocName(app.Files().Title());
    bool print = false;
    if (app.Services().printDialog) {
        print = app.Services().printDialog(printer, view.window());
    } else {
        QPrintDialog dialog(&printer, view.window());
        // A page always prints whole (the reports break into printer pages by themselves), so
        // the dialog offers no page range that would then be ignored.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        ApplyPrintChoice(dialog);
        print = dialog.exec() == QDialog::Accepted;
    }
    if (print) {
        RememberPrintChoice(printer);
    }
    if (print) {
        view.PrintPage(printer);
    }
}

void PreviewCurrentPage(Application& app, PageView& view) {
    SharedPrinter().setDocName(app.Files().Title());
    QPrintPreviewDialog preview(&SharedPrinter(), view.window());
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &view,
                     [&view](QPrinter* printer) { view.PrintPage(*printer); });
    preview.exec();
}

void SetUpPrinter(Application& /*app*/, QWidget* owner) {
    QPageSetupDialog dialog(&SharedPrinter(), owner);
    dialog.exec();
}

}  // namespace zorvel
