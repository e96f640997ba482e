#pragma once

class QPrinter;
class QWidget;

namespace zorvel {

class Application;
class PageView;

// The printer the print commands share, so Print Setup's choices last for the run.
QPrinter& SharedPrinter();

// File > Print: the print dialog (through the application's services), then the page.
void PrintCurrentPage(Application& app, PageView& view);
// File > Print Preview: Qt's preview window of the same output.
void PreviewCurrentPage(Application& app, PageView& view);
// File > Print Setup: paper, orientation and margins of the shared printer.
void SetUpPrinter(Application& app, QWidget* owner);

}  // namespace zorvel
