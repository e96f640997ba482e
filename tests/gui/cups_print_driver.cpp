// The CUPS check's program: opens a document in the real application (offscreen), shows the
// resting report and prints it with File > Print to a print queue, the queue standing in for
// the user's choice in the print dialog. Everything after that choice is the program's own
// path: the shared printer, the page's printing, Qt's CUPS print support, the print server.
//
// usage: zorvel_cups_print_driver QUEUE DOCUMENT.zv
// Exit status 0 when the job went to the queue, 1 otherwise (the reason on stderr).
#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <iostream>
#include <utility>

#include "drawing/command_ids.h"
#include "gui/application.h"
#include "gui/driver_services.h"
#include "gui/main_window.h"
#include "gui/page_view.h"
#include "gui/print_commands.h"
#include "gui/process_setup.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: zorvel_cups_print_driver QUEUE DOCUMENT.zv\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    zorvel::SetUpProcess();
    const QString queue = QString::fromLocal8Bit(argv[1]);

    // The print dialog lists what Qt's print support finds on the print server.
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (!printers.contains(queue)) {
        std::cerr << "queue " << argv[1] << " is not among Qt's printers: ["
                  << printers.join(QStringLiteral(", ")).toStdString() << "]\n";
        return 1;
    }

    zorvel::testing::DriverServices driver;
    zorvel::testing::LoggedMessages& messages = driver.messages;
    zorvel::AppServices services = driver.Make();
    int dialogs = 0;
    services.printDialog = [&](QPrinter& printer, QWidget*) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(queue);
        return true;
    };

    zorvel::Application app(std::move(services));
    app.InitInstance(argv[2]);
    zorvel::MainWindow* frame = app.Frame();
    if (frame == nullptr || messages.count > 0) {
        std::cerr << "the document did not open\n";
        return 1;
    }
    frame->resize(1024, 768);
    frame->show();
    zorvel::PageView* view = frame->View();
    view->SwitchToMode(zorvel::kModeRestingExpt);
    view->OnCommand(zorvel::cmd::kShowReport);
    if (view->Mode() != zorvel::kModeRestingReport) {
        std::cerr << "the resting report is not shown (mode " << view->Mode() << ")\n";
        return 1;
    }
    frame->OnCommand(zorvel::cmd::kFilePrint);
    if (dialogs != 1) {
        std::cerr << "File > Print did not ask for a printer\n";
        return 1;
    }
    if (zorvel::SharedPrinter().printerState() == QPrinter::Error) {
        std::cerr << "the printer reports an error\n";
        return 1;
    }
    std::cout << "printed \"" << app.Files().Title().toStdString() << "\" to " << argv[1] << "\n";
    app.ExitInstance();
    return messages.count == 0 ? 0 : 1;
}
