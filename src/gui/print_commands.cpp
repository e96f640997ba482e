#include "gui/print_commands.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

#include "gui/application.h"
#include "gui/page_view.h"

namespace zorvel {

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
        print = dialog.exec() == QDialog::Accepted;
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
