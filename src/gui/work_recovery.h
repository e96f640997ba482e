#pragma once

#include <QObject>
#include <QTimer>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/recovery_store.h"

namespace zorvel {

class Application;

// Keeps a recovery copy of the unsaved work in the per-user data folder: written when a
// group, a trial or a point edit has changed the work, checked again every two minutes,
// removed when the work is saved or discarded. At start-up it offers the copies left by runs
// that did not end cleanly.
class WorkRecovery : public QObject {
public:
    // How often the counts of results, trials and points are compared (a few integers, never
    // on the view's 50 ms tick) and how often the whole work is compared with the copy.
    static constexpr int kCountsCheckMs = 1000;
    static constexpr int kRefreshMs = 2 * 60 * 1000;

    WorkRecovery(Application& app, const std::string& folder);
    ~WorkRecovery() override;

    // Asks "Recover the unsaved work from <time>?" for each copy left by a run that ended
    // without removing it, newest first: Yes opens it as an unsaved document (and the others
    // wait for a later start), No deletes it; a box closed without an answer keeps them all.
    void OfferLeftWork();
    // Brings the copy up to date: written when the unsaved work differs from it, removed
    // when there is no unsaved work.
    void Refresh();
    // The student declined to save this work: its copy goes, until the work changes again.
    void Decline();
    // The end of the run: the copy is removed, or kept for the next start.
    void Finish(bool keepCopy);

    bool HasCopy() const { return m_store.HasCopy(); }
    const std::string& CopyPath() const { return m_store.CopyPath(); }

private:
    struct Counts {
        std::size_t lists[6] = {};
        std::int32_t points[4] = {};
        bool bilayerShown = false;
        friend bool operator==(const Counts&, const Counts&) = default;
    };
    Counts CurrentCounts() const;
    std::string TimeText(std::time_t written) const;

    Application& m_app;
    RecoveryStore m_store;
    QTimer m_countsTimer;
    QTimer m_refreshTimer;
    Counts m_counts;
    std::optional<std::uint64_t> m_writtenWork;
    std::optional<std::uint64_t> m_declinedWork;
};

}  // namespace zorvel
