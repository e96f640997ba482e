#include "core/document_changes.h"

#include <cstddef>

#include "core/document.h"

namespace zorvel {

namespace {

// 64-bit FNV-1a over the raw bytes of the work.
class Digest {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
        }
    }
    template <typename T>
    void Value(const T& value) {
        Bytes(&value, sizeof value);
    }
    // Records with an int32 among doubles have padding: digest them field by field.
    void Record(const CRestingResult& r) {
        Value(r.m_Ko), Value(r.m_Vm), Value(r.m_SEM), Value(r.m_n);
        Value(r.m_EK), Value(r.m_ENa), Value(r.m_Nao);
    }
    void Record(const CActionResult& r) {
        Value(r.m_Nao), Value(r.m_Vap), Value(r.m_SEM), Value(r.m_n);
        Value(r.m_Vah), Value(r.m_ENa), Value(r.m_EK), Value(r.m_Cholo);
    }
    void Record(const C_CRO_Trace& t) { Value(t.m_Samples); }
    void Record(const CCurveFitTrial& t) {
        Value(t.m_P), Value(t.m_AvSumSq), Value(t.m_AvSumSqSEM), Value(t.m_S);
    }
    template <typename T>
    void List(const RecordList<T>& list) {
        Value(list.size());
        for (const auto& item : list) {
            Record(*item);
        }
    }
    template <typename T, std::size_t N>
    void Used(const std::array<T, N>& items, std::int32_t count) {
        Value(count);
        const std::size_t n = count < 0 ? 0 : static_cast<std::size_t>(count);
        Bytes(items.data(), sizeof(T) * (n < N ? n : N));
    }
    std::uint64_t Result() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t WorkFingerprint(const CZorvelDoc& doc) {
    Digest d;
    d.List(doc.m_RestResults);
    d.List(doc.m_ActionResults);
    d.List(doc.m_GroupTraces);
    d.List(doc.m_RestTraces);
    d.List(doc.m_ActionTraces);
    d.Used(doc.m_RestPoints, doc.m_nRestPoints);
    d.Used(doc.m_ActionPoints, doc.m_nActionPoints);
    d.Value(doc.m_bRestFitDone);
    d.Value(doc.m_bActionFitDone);
    d.List(doc.m_RestTrials);
    d.List(doc.m_ActionTrials);
    d.Used(doc.m_RestCurve, doc.m_nRestCurve);
    d.Used(doc.m_ActionCurve, doc.m_nActionCurve);
    d.Value(doc.m_BilayerVm);
    d.Value(doc.m_bBilayerVm);
    d.Record(doc.m_BilayerTrace);
    return d.Result();
}

}  // namespace zorvel
