#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include "core/byte_io.h"
#include "core/document.h"
#include "core/document_file.h"
#include "core/zv_format.h"

namespace zorvel {

namespace {

using zv::RecordClass;

class ZvWriter {
public:
    std::vector<std::uint8_t> Write(const CZorvelDoc& doc) {
        out_.Reserve(EstimatedSize(doc));
        out_.I32(zv::kFormatNumber);
        out_.Raw(PreferencesToBytes(doc.m_Prefs));
        for (double v :
             {doc.m_RestRatio, doc.m_KoRest, doc.m_KoAction, doc.m_NaoRest, doc.m_NaoAction,
              doc.m_Temp, doc.m_CholoAction, doc.m_EKGroup, doc.m_ENaGroup}) {
            out_.F64(v);
        }
        out_.I32(doc.m_bShowEqLines);
        for (double v : {doc.m_EK, doc.m_ENa, doc.m_PeakRatio, doc.m_AhpRatio}) {
            out_.F64(v);
        }
        List(doc.m_RestResults, RecordClass::RestingResult, [this](const CRestingResult& r) {
            out_.F64(r.m_Ko);
            out_.F64(r.m_Vm);
            out_.F64(r.m_SEM);
            out_.I32(r.m_n);
            out_.F64(r.m_EK);
            out_.F64(r.m_ENa);
            out_.F64(r.m_Nao);
        });
        List(doc.m_ActionResults, RecordClass::ActionResult, [this](const CActionResult& r) {
            out_.F64(r.m_Nao);
            out_.F64(r.m_Vap);
            out_.F64(r.m_SEM);
            out_.I32(r.m_n);
            out_.F64(r.m_Vah);
            out_.F64(r.m_ENa);
            out_.F64(r.m_EK);
            out_.F64(r.m_Cholo);
        });
        const auto trace = [this](const C_CRO_Trace& t) { Samples(t); };
        List(doc.m_GroupTraces, RecordClass::Trace, trace);
        List(doc.m_RestTraces, RecordClass::Trace, trace);
        List(doc.m_ActionTraces, RecordClass::Trace, trace);

        Points(doc.m_RestPoints, doc.m_nRestPoints, [this](const RestingPoint& p) {
            for (double v : {p.Ko, p.Vexp, p.SEM, p.Vtrial, p.Vcalc, p.EK, p.ENa, p.Nao}) {
                out_.F64(v);
            }
        });
        Points(doc.m_ActionPoints, doc.m_nActionPoints, [this](const ActionPoint& p) {
            for (double v : {p.Nao, p.Vexp, p.SEM, p.Vtrial, p.Vcalc, p.ENa, p.EK, p.Cholo, p.Ko}) {
                out_.F64(v);
            }
        });
        const auto trial = [this](const CCurveFitTrial& t) {
            for (double v : {t.m_P, t.m_AvSumSq, t.m_AvSumSqSEM, t.m_S}) {
                out_.F64(v);
            }
        };
        out_.I32(doc.m_bRestFitDone);
        List(doc.m_RestTrials, RecordClass::CurveFitTrial, trial);
        out_.I32(doc.m_bActionFitDone);
        List(doc.m_ActionTrials, RecordClass::CurveFitTrial, trial);
        const auto curve = [this](const CurvePoint& p) {
            for (double v : {p.x, p.Vghk, p.Eeq}) {
                out_.F64(v);
            }
        };
        Points(doc.m_RestCurve, doc.m_nRestCurve, curve);
        Points(doc.m_ActionCurve, doc.m_nActionCurve, curve);
        out_.F64(doc.m_BilayerVm);
        out_.I32(doc.m_bBilayerVm);
        Samples(doc.m_BilayerTrace);
        return out_.Take();
    }

private:
    static std::size_t EstimatedSize(const CZorvelDoc& doc) {
        const auto traces =
            doc.m_GroupTraces.size() + doc.m_RestTraces.size() + doc.m_ActionTraces.size();
        return 1218 +
               64 * (doc.m_RestResults.size() + doc.m_ActionResults.size() +
                     doc.m_RestTrials.size() + doc.m_ActionTrials.size()) +
               642 * traces + (sizeof(RestingPoint) + sizeof(ActionPoint)) * kMaxPoints +
               2 * sizeof(CurvePoint) * kMaxCurvePoints;
    }

    void Samples(const C_CRO_Trace& t) {
        for (double v : t.m_Samples) {
            out_.F64(v);
        }
    }

    std::uint32_t NextIndex() {
        if (nextIndex_ == std::numeric_limits<std::int32_t>::max()) {
            throw std::length_error("too many objects for one document file");
        }
        return nextIndex_++;
    }

    template <typename T, typename WriteData>
    void List(const RecordList<T>& list, RecordClass cls, WriteData writeData) {
        if (list.size() > std::numeric_limits<std::uint32_t>::max()) {
            throw std::length_error("list too long for one document file");
        }
        const auto count = static_cast<std::uint32_t>(list.size());
        if (count < zv::kBigCount) {
            out_.U16(static_cast<std::uint16_t>(count));
        } else {
            out_.U16(zv::kBigCount);
            out_.U32(count);
        }
        for (const auto& element : list) {
            ClassTag(cls);
            NextIndex();  // the object's own index
            writeData(*element);
        }
    }

    void ClassTag(RecordClass cls) {
        std::uint32_t& index = classIndex_[static_cast<std::size_t>(cls)];
        if (index == 0) {
            const auto name = zv::Info(cls).name;
            out_.U16(zv::kNewClassTag);
            out_.U16(zv::kSchema);
            out_.U16(static_cast<std::uint16_t>(name.size()));
            out_.Text(name);
            index = NextIndex();
        } else if (index < zv::kBigTag) {
            out_.U16(static_cast<std::uint16_t>(zv::kClassTag | index));
        } else {
            out_.U16(zv::kBigTag);
            out_.U32(zv::kBigClassTag | index);
        }
    }

    // A count outside the array is limited to it: only those entries exist.
    template <typename T, std::size_t N, typename WriteRecord>
    void Points(const std::array<T, N>& points, std::int32_t count, WriteRecord writeRecord) {
        const auto n = std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(N));
        out_.I32(n);
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
            writeRecord(points[i]);
        }
    }

    ByteWriter out_;
    std::uint32_t nextIndex_ = 1;
    std::array<std::uint32_t, zv::kRecordClassCount> classIndex_{};
};

}  // namespace

std::vector<std::uint8_t> SerializeDocument(const CZorvelDoc& doc) {
    return ZvWriter().Write(doc);
}

}  // namespace zorvel
