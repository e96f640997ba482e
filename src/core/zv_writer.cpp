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
    std::vector<std::uint8_t> Write(const Document& doc) {
        m_out.Reserve(EstimatedSize(doc));
        m_out.I32(zv::kFormatNumber);
        m_out.Raw(PreferencesToBytes(doc.prefs));
        for (double v :
             {doc.resting.ratio, doc.resting.ko, doc.action.ko, doc.resting.nao, doc.action.nao,
              doc.temperature, doc.action.cholo, doc.experiment.ekGroup, doc.experiment.enaGroup}) {
            m_out.F64(v);
        }
        m_out.I32(doc.experiment.showEqLines);
        for (double v :
             {doc.experiment.ek, doc.experiment.ena, doc.action.peakRatio, doc.action.ahpRatio}) {
            m_out.F64(v);
        }
        List(doc.resting.results, RecordClass::RestingResult, [this](const RestingResult& r) {
            m_out.F64(r.ko);
            m_out.F64(r.vm);
            m_out.F64(r.sem);
            m_out.I32(r.n);
            m_out.F64(r.ek);
            m_out.F64(r.ena);
            m_out.F64(r.nao);
        });
        List(doc.action.results, RecordClass::ActionResult, [this](const ActionResult& r) {
            m_out.F64(r.nao);
            m_out.F64(r.vap);
            m_out.F64(r.sem);
            m_out.I32(r.n);
            m_out.F64(r.vah);
            m_out.F64(r.ena);
            m_out.F64(r.ek);
            m_out.F64(r.cholo);
        });
        const auto trace = [this](const CroTrace& t) { Samples(t); };
        List(doc.experiment.groupTraces, RecordClass::Trace, trace);
        List(doc.resting.traces, RecordClass::Trace, trace);
        List(doc.action.traces, RecordClass::Trace, trace);

        Points(doc.restingGraph.points, doc.restingGraph.pointCount, [this](const RestingPoint& p) {
            for (double v : {p.ko, p.vexp, p.sem, p.vtrial, p.vcalc, p.ek, p.ena, p.nao}) {
                m_out.F64(v);
            }
        });
        Points(doc.actionGraph.points, doc.actionGraph.pointCount, [this](const ActionPoint& p) {
            for (double v : {p.nao, p.vexp, p.sem, p.vtrial, p.vcalc, p.ena, p.ek, p.cholo, p.ko}) {
                m_out.F64(v);
            }
        });
        const auto trial = [this](const CurveFitTrial& t) {
            for (double v : {t.p, t.avSumSq, t.avSumSqSem, t.s}) {
                m_out.F64(v);
            }
        };
        m_out.I32(doc.restingGraph.fitDone);
        List(doc.restingGraph.trials, RecordClass::CurveFitTrial, trial);
        m_out.I32(doc.actionGraph.fitDone);
        List(doc.actionGraph.trials, RecordClass::CurveFitTrial, trial);
        const auto curve = [this](const CurvePoint& p) {
            for (double v : {p.x, p.vghk, p.eeq}) {
                m_out.F64(v);
            }
        };
        Points(doc.restingGraph.curve, doc.restingGraph.curveCount, curve);
        Points(doc.actionGraph.curve, doc.actionGraph.curveCount, curve);
        m_out.F64(doc.bilayer.vm);
        m_out.I32(doc.bilayer.vmShown);
        Samples(doc.bilayer.trace);
        return m_out.Take();
    }

private:
    static std::size_t EstimatedSize(const Document& doc) {
        const auto traces = doc.experiment.groupTraces.size() + doc.resting.traces.size() +
                            doc.action.traces.size();
        return 1218 +
               64 * (doc.resting.results.size() + doc.action.results.size() +
                     doc.restingGraph.trials.size() + doc.actionGraph.trials.size()) +
               642 * traces + (sizeof(RestingPoint) + sizeof(ActionPoint)) * kMaxPoints +
               2 * sizeof(CurvePoint) * kMaxCurvePoints;
    }

    void Samples(const CroTrace& t) {
        for (double v : t.samples) {
            m_out.F64(v);
        }
    }

    std::uint32_t NextIndex() {
        if (m_nextIndex == std::numeric_limits<std::int32_t>::max()) {
            throw std::length_error("too many objects for one document file");
        }
        return m_nextIndex++;
    }

    template <typename T, typename WriteData>
    void List(const RecordList<T>& list, RecordClass cls, WriteData writeData) {
        if (list.size() > std::numeric_limits<std::uint32_t>::max()) {
            throw std::length_error("list too long for one document file");
        }
        const auto count = static_cast<std::uint32_t>(list.size());
        if (count < zv::kBigCount) {
            m_out.U16(static_cast<std::uint16_t>(count));
        } else {
            m_out.U16(zv::kBigCount);
            m_out.U32(count);
        }
        for (const auto& element : list) {
            ClassTag(cls);
            NextIndex();  // the object's own index
            writeData(*element);
        }
    }

    void ClassTag(RecordClass cls) {
        std::uint32_t& index = m_classIndex[static_cast<std::size_t>(cls)];
        if (index == 0) {
            const auto name = zv::Info(cls).name;
            m_out.U16(zv::kNewClassTag);
            m_out.U16(zv::kSchema);
            m_out.U16(static_cast<std::uint16_t>(name.size()));
            m_out.Text(name);
            index = NextIndex();
        } else if (index < zv::kBigTag) {
            m_out.U16(static_cast<std::uint16_t>(zv::kClassTag | index));
        } else {
            m_out.U16(zv::kBigTag);
            m_out.U32(zv::kBigClassTag | index);
        }
    }

    // A count outside the array is limited to it: only those entries exist.
    template <typename T, std::size_t N, typename WriteRecord>
    void Points(const std::array<T, N>& points, std::int32_t count, WriteRecord writeRecord) {
        const auto n = std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(N));
        m_out.I32(n);
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
            writeRecord(points[i]);
        }
    }

    ByteWriter m_out;
    std::uint32_t m_nextIndex = 1;
    std::array<std::uint32_t, zv::kRecordClassCount> m_classIndex{};
};

}  // namespace

std::vector<std::uint8_t> SerializeDocument(const Document& doc) {
    return ZvWriter().Write(doc);
}

}  // namespace zorvel
