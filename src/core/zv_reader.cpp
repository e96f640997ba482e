#include <cstring>
#include <utility>

#include "core/byte_io.h"
#include "core/document.h"
#include "core/document_file.h"
#include "core/zv_format.h"

namespace zorvel {

namespace {

using zv::RecordClass;

// Any reason to refuse the file; all of them give the same message.
struct Malformed {};

class ZvReader {
public:
    explicit ZvReader(std::span<const std::uint8_t> bytes) : in_(bytes) {
        entries_.push_back(Entry::Empty);  // index 0 is the empty element
    }

    void Read(CZorvelDoc& doc) {
        in_.I32();  // the format number: any value is read alike
        PreferencesFromBytes(doc.m_Prefs, in_.Raw(kPreferencesSize).data(), kPreferencesSize);
        ValidateDefaultSpeed(doc.m_Prefs);
        for (double* v :
             {&doc.m_RestRatio, &doc.m_KoRest, &doc.m_KoAction, &doc.m_NaoRest, &doc.m_NaoAction,
              &doc.m_Temp, &doc.m_CholoAction, &doc.m_EKGroup, &doc.m_ENaGroup}) {
            *v = in_.F64();
        }
        doc.m_bShowEqLines = in_.I32();
        for (double* v : {&doc.m_EK, &doc.m_ENa, &doc.m_PeakRatio, &doc.m_AhpRatio}) {
            *v = in_.F64();
        }
        List(doc.m_RestResults, RecordClass::RestingResult, [this](CRestingResult& r) {
            r.m_Ko = in_.F64();
            r.m_Vm = in_.F64();
            r.m_SEM = in_.F64();
            r.m_n = in_.I32();
            r.m_EK = in_.F64();
            r.m_ENa = in_.F64();
            r.m_Nao = in_.F64();
        });
        List(doc.m_ActionResults, RecordClass::ActionResult, [this](CActionResult& r) {
            r.m_Nao = in_.F64();
            r.m_Vap = in_.F64();
            r.m_SEM = in_.F64();
            r.m_n = in_.I32();
            r.m_Vah = in_.F64();
            r.m_ENa = in_.F64();
            r.m_EK = in_.F64();
            r.m_Cholo = in_.F64();
        });
        const auto trace = [this](C_CRO_Trace& t) { Samples(t); };
        List(doc.m_GroupTraces, RecordClass::Trace, trace);
        List(doc.m_RestTraces, RecordClass::Trace, trace);
        List(doc.m_ActionTraces, RecordClass::Trace, trace);

        doc.m_nRestPoints =
            Points(doc.m_RestPoints, zv::kRestingPointSize, [this](RestingPoint& p) {
                for (double* v :
                     {&p.Ko, &p.Vexp, &p.SEM, &p.Vtrial, &p.Vcalc, &p.EK, &p.ENa, &p.Nao}) {
                    *v = in_.F64();
                }
            });
        doc.m_nActionPoints =
            Points(doc.m_ActionPoints, zv::kActionPointSize, [this](ActionPoint& p) {
                for (double* v : {&p.Nao, &p.Vexp, &p.SEM, &p.Vtrial, &p.Vcalc, &p.ENa, &p.EK,
                                  &p.Cholo, &p.Ko}) {
                    *v = in_.F64();
                }
            });
        const auto trial = [this](CCurveFitTrial& t) {
            for (double* v : {&t.m_P, &t.m_AvSumSq, &t.m_AvSumSqSEM, &t.m_S}) {
                *v = in_.F64();
            }
        };
        doc.m_bRestFitDone = in_.I32();
        List(doc.m_RestTrials, RecordClass::CurveFitTrial, trial);
        doc.m_bActionFitDone = in_.I32();
        List(doc.m_ActionTrials, RecordClass::CurveFitTrial, trial);
        const auto curve = [this](CurvePoint& p) {
            for (double* v : {&p.x, &p.Vghk, &p.Eeq}) {
                *v = in_.F64();
            }
        };
        doc.m_nRestCurve = Points(doc.m_RestCurve, zv::kCurvePointSize, curve);
        doc.m_nActionCurve = Points(doc.m_ActionCurve, zv::kCurvePointSize, curve);
        doc.m_BilayerVm = in_.F64();
        doc.m_bBilayerVm = in_.I32();
        Samples(doc.m_BilayerTrace);
        // Bytes after the bilayer trace are ignored.
    }

private:
    // What each running index stands for: a record class, or an object.
    enum class Entry : std::uint8_t {
        Empty,
        RestingResult,
        ActionResult,
        Trace,
        CurveFitTrial,
        Object
    };

    static Entry EntryOf(RecordClass cls) {
        return static_cast<Entry>(static_cast<std::uint8_t>(cls) + 1U);
    }

    void Samples(C_CRO_Trace& t) {
        for (double& v : t.m_Samples) {
            v = in_.F64();
        }
    }

    template <typename T, typename ReadData>
    void List(RecordList<T>& list, RecordClass cls, ReadData readData) {
        std::uint32_t count = in_.U16();
        if (count == zv::kBigCount) {
            count = in_.U32();
        }
        // Every element takes at least its two-byte class reference and its data, so a count
        // the remaining bytes cannot hold is refused before anything is allocated for it.
        const std::size_t least = 2 + zv::Info(cls).dataSize;
        if (count > in_.Remaining() / least) {
            throw Malformed{};
        }
        list.clear();
        list.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            ReadClassTag(cls);
            entries_.push_back(Entry::Object);
            auto element = std::make_unique<T>();
            readData(*element);
            list.push_back(std::move(element));
        }
    }

    // Reads one element's tag; only the class of the list is accepted.
    void ReadClassTag(RecordClass cls) {
        const std::uint16_t w = in_.U16();
        std::uint32_t tag = 0;
        if (w == zv::kBigTag) {
            tag = in_.U32();
        } else {
            tag = (w & 0x7FFFU) | ((w & 0x8000U) != 0 ? zv::kBigClassTag : 0U);
        }
        if ((tag & zv::kBigClassTag) == 0) {
            throw Malformed{};  // an empty element or a reference to an earlier object
        }
        if (w == zv::kNewClassTag) {
            const std::uint16_t schema = in_.U16();
            const std::uint16_t length = in_.U16();
            if (length > zv::kMaxClassNameLength) {
                throw Malformed{};
            }
            const auto name = in_.Raw(length);
            const auto& info = zv::Info(cls);
            if (name.size() != info.name.size() ||
                std::memcmp(name.data(), info.name.data(), name.size()) != 0) {
                throw Malformed{};  // unknown, or a record class foreign to this list
            }
            if (schema != zv::kSchema) {
                throw Malformed{};
            }
            entries_.push_back(EntryOf(cls));
            return;
        }
        const std::uint32_t index = tag & ~zv::kBigClassTag;
        if (index == 0 || index >= entries_.size() || entries_[index] != EntryOf(cls)) {
            throw Malformed{};  // unregistered, an object's index, or a foreign class
        }
    }

    template <typename T, std::size_t N, typename ReadRecord>
    std::int32_t Points(std::array<T, N>& points, std::size_t recordSize, ReadRecord readRecord) {
        const std::int32_t count = in_.I32();
        if (count < 0 || static_cast<std::size_t>(count) > N) {
            throw Malformed{};
        }
        const auto n = static_cast<std::size_t>(count);
        if (n * recordSize > in_.Remaining()) {
            throw Malformed{};
        }
        for (std::size_t i = 0; i < n; ++i) {
            readRecord(points[i]);
        }
        return count;
    }

    ByteReader in_;
    std::vector<Entry> entries_;
};

// A fresh document in the state `doc` has after DeleteContents.
CZorvelDoc EmptiedCopy(const CZorvelDoc& doc) {
    CZorvelDoc fresh(doc.m_Prefs);
    fresh.m_RestPoints = doc.m_RestPoints;
    fresh.m_ActionPoints = doc.m_ActionPoints;
    fresh.m_RestCurve = doc.m_RestCurve;
    fresh.m_ActionCurve = doc.m_ActionCurve;
    fresh.m_BilayerVm = doc.m_BilayerVm;
    fresh.m_bBilayerVm = doc.m_bBilayerVm;
    fresh.m_BilayerTrace = doc.m_BilayerTrace;
    return fresh;
}

}  // namespace

std::optional<std::string> ParseDocument(std::span<const std::uint8_t> bytes, CZorvelDoc& doc) {
    CZorvelDoc fresh = EmptiedCopy(doc);
    if (!bytes.empty()) {
        try {
            ZvReader(bytes).Read(fresh);
        } catch (const Malformed&) {
            return kUnexpectedFileFormat;
        } catch (const ByteReader::EndOfData&) {
            return kUnexpectedFileFormat;
        }
    }
    doc = std::move(fresh);
    return std::nullopt;
}

}  // namespace zorvel
