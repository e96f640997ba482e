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
#include <QTemporaryDir>
#include <iostream>
#include <optional>
#include <string>

#include "core/message_service.h"
#include "drawing/command_ids.h"
#include "gui/application.h"
#include "gui/main_window.h"
#include "gui/page_view.h"
#include "gui/print_commands.h"
#include "gui/process_setup.h"

namespace {

// Any message box would wait for a user: each is written out and answered by its default.
class LoggedMessages : public zorvel::MessageService {
public:
    zorvel::MessageAnswer Ask(const std::string& text, const std::string& caption,
                              zorvel::MessageButtons, zorvel::MessageIcon,
                              zorvel::MessageAnswer defaultAnswer) override {
        std::cerr << "message: " << caption << ": " << text << "\n";
        ++count;
        return defaultAnswer;
    }
    int count = 0;
};

class NoFiles : public zorvel::FileChooser {
public:
    std::optional<std::string> ChooseOpen() override { return std::nullopt; }
    std::optional<std::string> ChooseSave(const std::string&) override { return std::nullopt; }
};

}  // namespace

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

    QTemporaryDir fallback;
    LoggedMessages messages;
    NoFiles files;
    zorvel::AppServices services;
    services.messages = &messages;
    services.files = &files;
    services.documentIo = zorvel::StandardDocumentIo();
    services.aboutBox = [](QWidget*) {};
    services.introduction = [](QWidget*) {};
    services.preferencesFallbackDir = fallback.path().toStdString();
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
