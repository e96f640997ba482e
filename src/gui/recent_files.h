#pragma once

#include <QString>
#include <QStringList>

namespace zorvel {

// The list of the 4 most recently used documents, newest first, kept in the per-user
// settings under "Quillon" (group "Recent File List", keys File1..File4).
class RecentFiles {
public:
    void Load();
    void Save() const;

    // Puts the path first (moving it up when already listed) and drops the oldest beyond 4.
    void Add(const QString& path);
    void Remove(const QString& path);

    const QStringList& Entries() const { return m_entries; }

    // Menu text of entry i (0-based): "&1 name" with the full path.
    static QString MenuText(int index, const QString& path);

private:
    QStringList m_entries;
};

}  // namespace zorvel
