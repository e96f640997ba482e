#include "app/process_setup.h"

#include <QCoreApplication>
#include <QString>
#include <clocale>

namespace zorvel {

void SetUpProcess() {
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QStringLiteral("Zorvel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quillon"));
}

}  // namespace zorvel
