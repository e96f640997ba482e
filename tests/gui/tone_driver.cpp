// The sound check's program: the real application (offscreen) with the program's own sound
// device, the module loaded at the first tone, plays the tone player's looped square wave
// for a while and stops it.
//
// usage: zorvel_tone_driver MODULE FREQUENCY SECONDS
// Prints "playing" once the tone has started and "stopped" after it; exit status 0, or 1
// when no sound device could be opened.
#include <QApplication>
#include <QString>
#include <QTimer>
#include <iostream>
#include <string>
#include <utility>

#include "core/tone_player.h"
#include "gui/application.h"
#include "gui/driver_services.h"
#include "gui/main_window.h"
#include "gui/process_setup.h"
#include "gui/sound_module.h"

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::cerr << "usage: zorvel_tone_driver MODULE FREQUENCY SECONDS\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    zorvel::SetUpProcess();
    const QString module = QString::fromLocal8Bit(argv[1]);
    const double frequency = std::stod(argv[2]);
    const int milliseconds = static_cast<int>(std::stod(argv[3]) * 1000.0);

    zorvel::testing::DriverServices driver;
    zorvel::AppServices services = driver.Make();
    int loads = 0;
    services.soundDevice = [&] {
        ++loads;
        return zorvel::LoadSoundDevice(module);
    };
    zorvel::Application app(std::move(services));
    app.InitInstance("");
    zorvel::TonePlayer* player = app.Frame() != nullptr ? app.Frame()->GetTonePlayer() : nullptr;
    if (player == nullptr) {
        std::cerr << "no main window or tone player\n";
        return 1;
    }
    player->PlayLooped(frequency, zorvel::kToneAmplitude);
    if (loads != 1 || player->GetState() != zorvel::TonePlayer::State::Playing) {
        std::cerr << "no sound device (module loaded " << loads << " times)\n";
        return 1;
    }
    std::cout << "playing " << frequency << " Hz, period " << player->Period() << " samples"
              << std::endl;
    QTimer::singleShot(milliseconds, [player] {
        player->Stop();
        std::cout << "stopped" << std::endl;
        QApplication::quit();
    });
    QApplication::exec();
    app.ExitInstance();
    return driver.messages.count == 0 ? 0 : 1;
}
