#pragma once

// The one list of each saved record's fields, in file order, with the name the JSON export
// gives each field. The file reader and writer, the JSON writer and the change digest all walk
// these lists, so a field added here is read, written, exported and tracked alike.
//
// VisitFields(record, visit) calls visit(name, field) for each field in turn; the record may
// be const. A field is a double, an int32 count, a bool flag (an int32 0 or 1 in the file) or
// the 80 samples of a trace.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "core/document.h"
#include "core/records.h"

namespace zorvel {

template <typename R, typename Record>
concept RecordOf = std::same_as<std::remove_const_t<R>, Record>;

template <RecordOf<RestingResult> R, typename Visit>
constexpr void VisitFields(R& r, Visit&& visit) {
    visit("m_Ko", r.ko);
    visit("m_Vm", r.vm);
    visit("m_SEM", r.sem);
    visit("m_n", r.n);
    visit("m_EK", r.ek);
    visit("m_ENa", r.ena);
    visit("m_Nao", r.nao);
}

template <RecordOf<ActionResult> R, typename Visit>
constexpr void VisitFields(R& r, Visit&& visit) {
    visit("m_Nao", r.nao);
    visit("m_Vap", r.vap);
    visit("m_SEM", r.sem);
    visit("m_n", r.n);
    visit("m_Vah", r.vah);
    visit("m_ENa", r.ena);
    visit("m_EK", r.ek);
    visit("m_Cholo", r.cholo);
}

// A trace is exported as the bare array of its samples.
template <RecordOf<CroTrace> R, typename Visit>
constexpr void VisitFields(R& t, Visit&& visit) {
    visit("m_Samples", t.samples);
}

template <RecordOf<CurveFitTrial> R, typename Visit>
constexpr void VisitFields(R& t, Visit&& visit) {
    visit("m_P", t.p);
    visit("m_AvSumSq", t.avSumSq);
    visit("m_AvSumSqSEM", t.avSumSqSem);
    visit("m_S", t.s);
}

template <RecordOf<RestingPoint> R, typename Visit>
constexpr void VisitFields(R& p, Visit&& visit) {
    visit("Ko", p.ko);
    visit("Vexp", p.vexp);
    visit("SEM", p.sem);
    visit("Vtrial", p.vtrial);
    visit("Vcalc", p.vcalc);
    visit("EK", p.ek);
    visit("ENa", p.ena);
    visit("Nao", p.nao);
}

template <RecordOf<ActionPoint> R, typename Visit>
constexpr void VisitFields(R& p, Visit&& visit) {
    visit("Nao", p.nao);
    visit("Vexp", p.vexp);
    visit("SEM", p.sem);
    visit("Vtrial", p.vtrial);
    visit("Vcalc", p.vcalc);
    visit("ENa", p.ena);
    visit("EK", p.ek);
    visit("Cholo", p.cholo);
    visit("Ko", p.ko);
}

template <RecordOf<CurvePoint> R, typename Visit>
constexpr void VisitFields(R& p, Visit&& visit) {
    visit("x", p.x);
    visit("Vghk", p.vghk);
    visit("Eeq", p.eeq);
}

// The document's values between the preferences and the first list, in file order. They are
// the solution and state of the experiments, not the student's work: the change digest leaves
// them out.
template <RecordOf<Document> D, typename Visit>
constexpr void VisitHeaderFields(D& doc, Visit&& visit) {
    visit("m_RestRatio", doc.resting.ratio);
    visit("m_KoRest", doc.resting.ko);
    visit("m_KoAction", doc.action.ko);
    visit("m_NaoRest", doc.resting.nao);
    visit("m_NaoAction", doc.action.nao);
    visit("m_Temp", doc.temperature);
    visit("m_CholoAction", doc.action.cholo);
    visit("m_EKGroup", doc.experiment.ekGroup);
    visit("m_ENaGroup", doc.experiment.enaGroup);
    visit("m_bShowEqLines", doc.experiment.showEqLines);
    visit("m_EK", doc.experiment.ek);
    visit("m_ENa", doc.experiment.ena);
    visit("m_PeakRatio", doc.action.peakRatio);
    visit("m_AhpRatio", doc.action.ahpRatio);
}

// The bilayer's members, the last of the file.
template <RecordOf<BilayerState> B, typename Visit>
constexpr void VisitFields(B& b, Visit&& visit) {
    visit("m_BilayerVm", b.vm);
    visit("m_bBilayerVm", b.vmShown);
    visit("m_BilayerTrace", b.trace.samples);
}

// Bytes a field takes in the file.
constexpr std::size_t FileSizeOf(double) {
    return 8;
}
constexpr std::size_t FileSizeOf(std::int32_t) {
    return 4;
}
constexpr std::size_t FileSizeOf(bool) {
    return 4;
}
template <std::size_t N>
constexpr std::size_t FileSizeOf(const std::array<double, N>&) {
    return 8 * N;
}

// Bytes a record's fields take in the file.
template <typename Record>
constexpr std::size_t FileSize() {
    Record record{};
    std::size_t size = 0;
    VisitFields(record,
                [&size](std::string_view, const auto& field) { size += FileSizeOf(field); });
    return size;
}

}  // namespace zorvel
