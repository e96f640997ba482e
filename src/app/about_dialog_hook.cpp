#include "app/about_dialog_hook.h"

#include <QMessageBox>

#include "app/app_texts.h"

namespace zorvel {

// Stand-ins until the About box and the introduction windows are in.
void RunAboutBox(QWidget* owner) {
    QMessageBox::about(
        owner, QStringLiteral("About Zorvel"),
        QStringLiteral("Membrane Potential Simulations\n%1").arg(QString::fromLatin1(kAppTitle)));
}

void RunIntroduction(QWidget* owner) {
    QMessageBox::information(owner, QStringLiteral("General Settings"),
                             QStringLiteral("Introduction - page 1 of 5"));
}

}  // namespace zorvel
