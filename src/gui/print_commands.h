#pragma once

class QPrinter;
class QWidget;

namespace zorvel {

class CZorvelApp;
class CZorvelView;

// The printer the print commands share, so Print Setup's choices last for the run.
QPrinter& SharedPrinter();

// File > Print: the print dialog (through the application's services), then the page.
void PrintCurrentPage(CZorvelApp& app, CZorvelView& view);
// File > Print Preview: Qt's preview window of the same output.
void PreviewCurrentPage(CZorvelApp& app, CZorvelView& view);
// File > Print Setup: paper, orientation and margins of the shared printer.
void SetUpPrinter(CZorvelApp& app, QWidget* owner);

}  // namespace zorvel
