/*
 * Keeps a short list of document paths in memory and copies it to and from the per-user settings.
 * Add and Remove touch only m_entries, so a change outlives the run only once Save is called; Load
 * replaces whatever the list held.
 */
#include "gui/recent_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "gui/app_texts.h"

namespace zorvel {

namespace {

constexpr char kGroup[] = "Recent File List";

QString Key(int index) {
    return QStringLiteral("File%1").arg(index + 1);
}

// Paths are compared by their absolute, cleaned form so one document is listed once.
QString Normalised(const QString& path) {
    // A relative path is resolved against the current directory. Symbolic links are not followed,
    // so a link and its target stay two entries.
    return QFileInfo(path).absoluteFilePath();
}

}  // namespace

void RecentFiles::Load() {
    QSettings settings(QString::fromLatin1(kSettingsOrganisation),
                       QString::fromLatin1(kSettingsApplication));
    settings.beginGroup(QString::fromLatin1(kGroup));
    m_entries.clear();
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString path = settings.value(Key(i)).toString();
        if (!path.isEmpty() && !m_entries.contains(path)) {
            m_entries.append(path);
        }
    }
}

void RecentFiles::Save() const {
    QSettings settings(QString::fromLatin1(kSettingsOrganisation),
                       QString::fromLatin1(kSettingsApplication));
    settings.beginGroup(QString::fromLatin1(kGroup));
    for (int i = 0; i < kRecentFileCount; ++i) {
        if (i < m_entries.size()) {
            settings.setValue(Key(i), m_entries.at(i));
        } else {
            // Clears the slots past the end, or a shortened list would bring old paths back at the
            // next Load.
            settings.remove(Key(i));
        }
    }
}

void RecentFiles::Add(const QString& path) {
    const QString full = Normalised(path);
    m_entries.removeAll(full);
    m_entries.prepend(full);
    while (m_entries.size() > kRecentFileCount) {
        m_entries.removeLast();
    }
}

void RecentFiles::Remove(const QString& path) {
    m_entries.removeAll(Normalised(path));
}

QString RecentFiles::MenuText(int index, const QString& path) {
    QString shown = QDir::toNativeSeparators(path);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The path goes in last so that a "%1" inside it is not taken as a placeholder. Index 0 with
    // "/a/R&D.zv" gives "&1 /a/R&&D.zv"; a single & would mark a shortcut key.
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

}  // namespace zorvel
