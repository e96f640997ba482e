// Runs 10,000 groups of each experiment headless, steered as a careful student would, and
// prints the time per tick and per group and the memory used. Memory must stay flat apart
// from the result records themselves (the averaged traces are dropped by each new solution).

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "core/autopilot.h"
#include "core/experiment_rig.h"

namespace {

using namespace zorvel;
using namespace zorvel::testing;

// A device that plays nothing and keeps nothing.
class CountingOutput final : public WaveOutput {
public:
    long writes = 0;
    bool Open(int) override { return true; }
    bool Write(const std::uint8_t*, std::size_t, std::uint32_t) override {
        ++writes;
        return true;
    }
    void Reset() override {}
    void Close() override {}
};

long CurrentRssKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * 4;  // 4 KiB pages
}

// VmHWM rather than getrusage: ru_maxrss is only the kernel's lazily kept high-water mark and
// can read below the resident size printed from statm; VmHWM also takes the current size.
long PeakRssKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(256, '\n');
    }
    return 0;
}

void Run(ExperimentKind kind, int groups) {
    Document doc(TestPreferences(2));
    RandomGenerator rng(2024);
    EventLog log;
    log.enabled = false;
    ScriptedStudent student(log);
    RecordingScreen screen(log);
    FixedSpeed speed;
    RecordingClock clock(log);
    CountingOutput device;
    TonePlayer tone(&device);
    ExperimentSimulation sim(kind, doc, rng, student, screen, speed, clock, &tone);
    sim.SetPaneSize(361, 421);
    const bool resting = kind == ExperimentKind::Resting;
    student.startAnswers = {resting ? "5" : "150"};
    student.everyConcentration = resting ? "20" : "100";
    sim.StartExperiment();

    const auto recorded = [&] {
        return resting ? doc.resting.results.size() : doc.action.results.size();
    };
    long rssAt1000 = 0;
    const auto start = std::chrono::steady_clock::now();
    while (recorded() < static_cast<std::size_t>(groups)) {
        const std::size_t before = recorded();
        for (int i = 0; i < kCellsPerGroup && recorded() == before; ++i) {
            EnterCellFromAbove(sim, i);
        }
        if (recorded() == 1000 && rssAt1000 == 0) {
            rssAt1000 = CurrentRssKiB();
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long rssAtEnd = CurrentRssKiB();
    const std::size_t recordBytes = resting ? sizeof(RestingResult) : sizeof(ActionResult);
    std::printf("%s experiment: %d groups, %d ticks in %.3f s\n", resting ? "Resting" : "Action",
                groups, speed.reads, seconds);
    std::printf("  per tick  %.3f us\n", seconds * 1e6 / speed.reads);
    std::printf("  per group %.3f us (%.1f ticks)\n", seconds * 1e6 / groups,
                static_cast<double>(speed.reads) / groups);
    std::printf(
        "  resident after 1000 groups %ld KiB, after %d groups %ld KiB: +%ld KiB for "
        "%d more records of %zu bytes (+ list and heap overhead)\n",
        rssAt1000, groups, rssAtEnd, rssAtEnd - rssAt1000, groups - 1000, recordBytes);
    std::printf("  group traces left %zu, averaged traces kept %zu, tone writes %ld\n",
                doc.experiment.groupTraces.size(),
                resting ? doc.resting.traces.size() : doc.action.traces.size(), device.writes);
}

}  // namespace

int main() {
    Run(ExperimentKind::Resting, 10000);
    Run(ExperimentKind::Action, 10000);
    std::printf("peak resident memory %ld KiB\n", PeakRssKiB());
    return 0;
}
