#include "core/document_changes.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "core/document.h"
#include "core/record_fields.h"

namespace zorvel {

namespace {

// 64-bit FNV-1a over the raw bytes of the work.
class Digest {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            m_hash = (m_hash ^ bytes[i]) * 1099511628211ull;
        }
    }
    template <typename T>
    void Value(const T& value) {
        Bytes(&value, sizeof value);
    }
    // Field by field: records with an int32 among doubles have padding.
    void operator()(std::string_view, const auto& field) { Value(field); }
    template <typename T>
    void List(const RecordList<T>& list) {
        Value(list.size());
        for (const auto& item : list) {
            VisitFields(*item, *this);
        }
    }
    // Of a graph point only what the student typed and the latest trial's prediction: the
    // other fields are derived again whenever a curve-fit report is built, and a report
    // that was only looked at is no change to the work.
    void Record(const RestingPoint& p) {
        Value(p.ko), Value(p.vexp), Value(p.sem), Value(p.vtrial);
    }
    void Record(const ActionPoint& p) {
        Value(p.nao), Value(p.vexp), Value(p.sem), Value(p.vtrial);
    }
    template <typename T, std::size_t N>
    void Points(const std::array<T, N>& items, std::int32_t count) {
        Value(count);
        const std::size_t n = count < 0 ? 0 : static_cast<std::size_t>(count);
        for (std::size_t i = 0; i < n && i < N; ++i) {
            Record(items[i]);
        }
    }
    template <typename T, std::size_t N>
    void Used(const std::array<T, N>& items, std::int32_t count) {
        Value(count);
        const std::size_t n = count < 0 ? 0 : static_cast<std::size_t>(count);
        for (std::size_t i = 0; i < n && i < N; ++i) {
            VisitFields(items[i], *this);
        }
    }
    std::uint64_t Result() const { return m_hash; }

private:
    std::uint64_t m_hash = 14695981039346656037ull;
};

}  // namespace

std::uint64_t WorkFingerprint(const Document& doc) {
    Digest d;
    d.List(doc.resting.results);
    d.List(doc.action.results);
    d.List(doc.experiment.groupTraces);
    d.List(doc.resting.traces);
    d.List(doc.action.traces);
    d.Points(doc.restingGraph.points, doc.restingGraph.pointCount);
    d.Points(doc.actionGraph.points, doc.actionGraph.pointCount);
    d.Value(doc.restingGraph.fitDone);
    d.Value(doc.actionGraph.fitDone);
    d.List(doc.restingGraph.trials);
    d.List(doc.actionGraph.trials);
    d.Used(doc.restingGraph.curve, doc.restingGraph.curveCount);
    d.Used(doc.actionGraph.curve, doc.actionGraph.curveCount);
    VisitFields(doc.bilayer, d);
    return d.Result();
}

}  // namespace zorvel
