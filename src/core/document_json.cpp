#include "core/document_json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "core/document.h"

namespace zorvel {

namespace {

// Writes the separators of one object or array; the caller names each member.
class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : m_out(out) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    void Key(std::string_view key) {
        Separate();
        m_out << '"' << key << "\":";
        m_afterKey = true;
    }

    void Number(double v) {
        Separate();
        if (std::isnan(v)) {
            m_out << "\"nan\"";
        } else if (std::isinf(v)) {
            m_out << (v > 0 ? "\"inf\"" : "\"-inf\"");
        } else {
            std::array<char, 32> buf{};
            const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), v);
            m_out.write(buf.data(), result.ptr - buf.data());
        }
    }

    void Number(float v) {
        if (!std::isfinite(v)) {
            Number(static_cast<double>(v));
            return;
        }
        Separate();
        std::array<char, 32> buf{};
        const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), v);
        m_out.write(buf.data(), result.ptr - buf.data());
    }

    void Integer(long long v) {
        Separate();
        m_out << v;
    }

    void Member(std::string_view key, double v) {
        Key(key);
        Number(v);
    }
    void Member(std::string_view key, std::int32_t v) {
        Key(key);
        Integer(v);
    }

private:
    void Separate() {
        if (m_afterKey) {
            m_afterKey = false;
        } else if (m_needComma) {
            m_out << ',';
        }
        m_needComma = true;
    }
    void Open(char c) {
        Separate();
        m_out << c;
        m_needComma = false;
    }
    void Close(char c) {
        m_out << c;
        m_needComma = true;
    }

    std::ostream& m_out;
    bool m_needComma = false;
    bool m_afterKey = false;
};

void Trace(JsonWriter& json, const CroTrace& trace) {
    json.BeginArray();
    for (double v : trace.samples) {
        json.Number(v);
    }
    json.EndArray();
}

template <typename T, typename WriteFields>
void List(JsonWriter& json, std::string_view key, const RecordList<T>& list,
          WriteFields writeFields) {
    json.Key(key);
    json.BeginArray();
    for (const auto& element : list) {
        writeFields(*element);
    }
    json.EndArray();
}

// Only the used entries; a count outside the array is limited to it.
template <typename T, std::size_t N, typename WriteFields>
void Points(JsonWriter& json, std::string_view key, const std::array<T, N>& points,
            std::int32_t count, WriteFields writeFields) {
    json.Key(key);
    json.BeginArray();
    for (std::size_t i = 0; i < N && static_cast<std::int64_t>(i) < count; ++i) {
        json.BeginObject();
        writeFields(points[i]);
        json.EndObject();
    }
    json.EndArray();
}

}  // namespace

void WriteDocumentJson(const Document& doc, std::ostream& out) {
    JsonWriter json(out);
    json.BeginObject();

    json.Key("m_Prefs");
    json.BeginObject();
    json.Key("xStep");
    json.Number(doc.prefs.xStep);
    json.Member("soundMode", std::int32_t{doc.prefs.soundMode});
    json.Member("allowForSem", doc.prefs.allowForSem);
    json.Member("computerId", doc.prefs.computerId);
    json.Member("defaultSpeed", doc.prefs.defaultSpeed);
    json.EndObject();

    json.Member("m_RestRatio", doc.resting.ratio);
    json.Member("m_KoRest", doc.resting.ko);
    json.Member("m_KoAction", doc.action.ko);
    json.Member("m_NaoRest", doc.resting.nao);
    json.Member("m_NaoAction", doc.action.nao);
    json.Member("m_Temp", doc.temperature);
    json.Member("m_CholoAction", doc.action.cholo);
    json.Member("m_EKGroup", doc.experiment.ekGroup);
    json.Member("m_ENaGroup", doc.experiment.enaGroup);
    json.Member("m_bShowEqLines", doc.experiment.showEqLines);
    json.Member("m_EK", doc.experiment.ek);
    json.Member("m_ENa", doc.experiment.ena);
    json.Member("m_PeakRatio", doc.action.peakRatio);
    json.Member("m_AhpRatio", doc.action.ahpRatio);

    List(json, "m_RestResults", doc.resting.results, [&json](const RestingResult& r) {
        json.BeginObject();
        json.Member("m_Ko", r.ko);
        json.Member("m_Vm", r.vm);
        json.Member("m_SEM", r.sem);
        json.Member("m_n", r.n);
        json.Member("m_EK", r.ek);
        json.Member("m_ENa", r.ena);
        json.Member("m_Nao", r.nao);
        json.EndObject();
    });
    List(json, "m_ActionResults", doc.action.results, [&json](const ActionResult& r) {
        json.BeginObject();
        json.Member("m_Nao", r.nao);
        json.Member("m_Vap", r.vap);
        json.Member("m_SEM", r.sem);
        json.Member("m_n", r.n);
        json.Member("m_Vah", r.vah);
        json.Member("m_ENa", r.ena);
        json.Member("m_EK", r.ek);
        json.Member("m_Cholo", r.cholo);
        json.EndObject();
    });
    const auto trace = [&json](const CroTrace& t) { Trace(json, t); };
    List(json, "m_GroupTraces", doc.experiment.groupTraces, trace);
    List(json, "m_RestTraces", doc.resting.traces, trace);
    List(json, "m_ActionTraces", doc.action.traces, trace);

    Points(json, "m_RestPoints", doc.restingGraph.points, doc.restingGraph.pointCount,
           [&json](const RestingPoint& p) {
               json.Member("Ko", p.ko);
               json.Member("Vexp", p.vexp);
               json.Member("SEM", p.sem);
               json.Member("Vtrial", p.vtrial);
               json.Member("Vcalc", p.vcalc);
               json.Member("EK", p.ek);
               json.Member("ENa", p.ena);
               json.Member("Nao", p.nao);
           });
    Points(json, "m_ActionPoints", doc.actionGraph.points, doc.actionGraph.pointCount,
           [&json](const ActionPoint& p) {
               json.Member("Nao", p.nao);
               json.Member("Vexp", p.vexp);
               json.Member("SEM", p.sem);
               json.Member("Vtrial", p.vtrial);
               json.Member("Vcalc", p.vcalc);
               json.Member("ENa", p.ena);
               json.Member("EK", p.ek);
               json.Member("Cholo", p.cholo);
               json.Member("Ko", p.ko);
           });
    json.Member("m_bRestFitDone", doc.restingGraph.fitDone);
    json.Member("m_bActionFitDone", doc.actionGraph.fitDone);
    const auto trial = [&json](const CurveFitTrial& t) {
        json.BeginObject();
        json.Member("m_P", t.p);
        json.Member("m_AvSumSq", t.avSumSq);
        json.Member("m_AvSumSqSEM", t.avSumSqSem);
        json.Member("m_S", t.s);
        json.EndObject();
    };
    List(json, "m_RestTrials", doc.restingGraph.trials, trial);
    List(json, "m_ActionTrials", doc.actionGraph.trials, trial);
    const auto curve = [&json](const CurvePoint& p) {
        json.Member("x", p.x);
        json.Member("Vghk", p.vghk);
        json.Member("Eeq", p.eeq);
    };
    Points(json, "m_RestCurve", doc.restingGraph.curve, doc.restingGraph.curveCount, curve);
    Points(json, "m_ActionCurve", doc.actionGraph.curve, doc.actionGraph.curveCount, curve);
    json.Member("m_BilayerVm", doc.bilayer.vm);
    json.Member("m_bBilayerVm", doc.bilayer.vmShown);
    json.Key("m_BilayerTrace");
    Trace(json, doc.bilayer.trace);

    json.EndObject();
    out << '\n';
}

}  // namespace zorvel
