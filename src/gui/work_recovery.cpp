#include "gui/work_recovery.h"

#include <QDateTime>

#include "core/document.h"
#include "core/document_changes.h"
#include "core/document_file.h"
#include "core/message_service.h"
#include "gui/app_texts.h"
#include "gui/application.h"

namespace zorvel {

WorkRecovery::WorkRecovery(Application& app, const std::string& folder)
    : m_app(app), m_store(folder) {
    m_store.Open();
    connect(&m_countsTimer, &QTimer::timeout, this, [this] {
        if (CurrentCounts() != m_counts) {
            Refresh();
        }
    });
    connect(&m_refreshTimer, &QTimer::timeout, this, &WorkRecovery::Refresh);
    m_countsTimer.start(kCountsCheckMs);
    m_refreshTimer.start(kRefreshMs);
}

WorkRecovery::~WorkRecovery() = default;

WorkRecovery::Counts WorkRecovery::CurrentCounts() const {
    Counts counts;
    if (const Document* doc = m_app.GetDocument()) {
        counts.lists[0] = doc->resting.results.size();
        counts.lists[1] = doc->action.results.size();
        counts.lists[2] = doc->resting.traces.size();
        counts.lists[3] = doc->action.traces.size();
        counts.lists[4] = doc->restingGraph.trials.size();
        counts.lists[5] = doc->actionGraph.trials.size();
        counts.points[0] = doc->restingGraph.pointCount;
        counts.points[1] = doc->actionGraph.pointCount;
        counts.points[2] = doc->restingGraph.curveCount;
        counts.points[3] = doc->actionGraph.curveCount;
        counts.bilayerShown = doc->bilayer.vmShown != 0;
    }
    return counts;
}

void WorkRecovery::Refresh() {
    const Document* doc = m_app.GetDocument();
    if (doc == nullptr || !m_store.IsOpen()) {
        return;
    }
    m_counts = CurrentCounts();
    if (!m_app.Files().IsModified()) {
        m_store.RemoveCopy();
        m_writtenWork.reset();
        m_declinedWork.reset();
        return;
    }
    const std::uint64_t work = WorkFingerprint(*doc);
    if (m_declinedWork == work || (m_store.HasCopy() && m_writtenWork == work)) {
        return;
    }
    m_declinedWork.reset();
    std::vector<std::uint8_t> bytes;
    try {
        bytes = SerializeDocument(*doc);
    } catch (const std::exception&) {
        return;  // no memory for the copy now; the next change tries again
    }
    // A failed write (a full disk) keeps the older copy and is tried again at the next
    // change or refresh; a message every time would only get in the student's way.
    if (m_store.Write(bytes) == 0) {
        m_writtenWork = work;
    }
}

void WorkRecovery::Decline() {
    if (const Document* doc = m_app.GetDocument()) {
        m_declinedWork = WorkFingerprint(*doc);
    }
    m_store.RemoveCopy();
    m_writtenWork.reset();
}

void WorkRecovery::Finish(bool keepCopy) {
    m_countsTimer.stop();
    m_refreshTimer.stop();
    m_store.Close(keepCopy);
}

std::string WorkRecovery::TimeText(std::time_t written) const {
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(written))
        .toString(QStringLiteral("yyyy-MM-dd hh:mm"))
        .toStdString();
}

void WorkRecovery::OfferLeftWork() {
    std::vector<LeftWork> left = m_store.TakeLeftWork();
    for (LeftWork& work : left) {
        const std::string question =
            std::string(kRecoverQuestionStart) + TimeText(work.Written()) + "?";
        const MessageAnswer answer = m_app.Messages().Ask(
            question, kAppTitle, MessageButtons::YesNo, MessageIcon::Question, MessageAnswer::Yes);
        if (answer == MessageAnswer::No) {
            work.Discard();
            continue;
        }
        if (answer != MessageAnswer::Yes) {
            return;  // no answer (the program is being ended): the copies wait
        }
        // A copy that cannot be read back is of no further use; the reason has been shown.
        m_app.Files().OpenRecovered(work.CopyPath());
        work.Discard();
        Refresh();
        return;
    }
}

}  // namespace zorvel
