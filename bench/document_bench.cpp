// Writing and reading a document of 100,000 results (50,000 resting, 50,000 action), in memory
// and through a file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/document.h"
#include "core/document_file.h"
#include "core/preferences.h"

namespace {

using zorvel::Document;

constexpr int kResultsOfEachKind = 50000;

zorvel::Preferences Defaults() {
    zorvel::Preferences prefs{};
    zorvel::SetDefaultPreferences(prefs);
    return prefs;
}

const Document& LargeDocument() {
    static const Document doc = [] {
        Document d(Defaults());
        for (int i = 0; i < kResultsOfEachKind; ++i) {
            const double x = 0.5 + i * 1e-4;
            d.resting.results.push_back(std::make_unique<zorvel::RestingResult>(
                zorvel::RestingResult{x, -90 + x, 0.5, 5, -100, 55, 155.5 - x}));
            d.action.results.push_back(std::make_unique<zorvel::ActionResult>(
                zorvel::ActionResult{150 - x, 40, 1, 5, -80, 58, -100, x}));
        }
        return d;
    }();
    return doc;
}

std::string BenchPath() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/zorvel-bench-" +
           std::to_string(::getpid()) + ".zv";
}

void SetCounters(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["results"] = 2.0 * kResultsOfEachKind;
}

void BM_SerializeInMemory(benchmark::State& state) {
    const Document& doc = LargeDocument();
    std::size_t size = 0;
    for (auto _ : state) {
        auto bytes = zorvel::SerializeDocument(doc);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    SetCounters(state, size);
}

void BM_ParseInMemory(benchmark::State& state) {
    const auto bytes = zorvel::SerializeDocument(LargeDocument());
    for (auto _ : state) {
        Document doc(Defaults());
        if (zorvel::ParseDocument(bytes, doc)) {
            state.SkipWithError("refused");
            break;
        }
        benchmark::DoNotOptimize(doc.resting.results.data());
    }
    SetCounters(state, bytes.size());
}

void BM_SaveToFile(benchmark::State& state) {
    const Document& doc = LargeDocument();
    const std::string path = BenchPath();
    for (auto _ : state) {
        if (const auto error = zorvel::SaveDocument(path, doc)) {
            state.SkipWithError(error->c_str());
            break;
        }
    }
    SetCounters(state, zorvel::SerializeDocument(doc).size());
    ::unlink(path.c_str());
}

void BM_LoadFromFile(benchmark::State& state) {
    const std::string path = BenchPath();
    if (zorvel::SaveDocument(path, LargeDocument())) {
        state.SkipWithError("cannot save");
        return;
    }
    for (auto _ : state) {
        Document doc(Defaults());
        if (const auto error = zorvel::LoadDocument(path, doc)) {
            state.SkipWithError(error->c_str());
            break;
        }
        benchmark::DoNotOptimize(doc.action.results.data());
    }
    SetCounters(state, zorvel::SerializeDocument(LargeDocument()).size());
    ::unlink(path.c_str());
}

BENCHMARK(BM_SerializeInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
