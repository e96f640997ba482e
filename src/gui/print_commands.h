#pragma once

class QPrintDialog;
class QPrinter;
class QWidget;

namespace zorvel {

class Application;
class PageView;

// The printer the print commands share, so Print Setup's choices last for the run.
QPrinter& SharedPrinter();

// File > Print: the print dialog (through the application's services), then the page.
void PrintCurrentPage(Application& app, PageView& view);

// The printer, or "Print to File (PDF)" with its file, of the last print dialog of the run that
// was accepted. The dialog itself starts on the system's default printer, even switching the
// shared printer to it as it is built, so the choice is kept here and put back into each new
// dialog before it is shown.
void RememberPrintChoice(const QPrinter& printer);
void ApplyPrintChoice(QPrintDialog& dialog);
void ForgetPrintChoice();  // for tests
// File > Print Preview: Qt's preview window of the same output.
void PreviewCurrentPage(Application& app, PageView& view);
// File > Print Setup: paper, orientation and margins of the shared printer.
void SetUpPrinter(Application& app, QWidget* owner);

}  // namespace zorvel
