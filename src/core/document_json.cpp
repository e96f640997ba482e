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
    explicit JsonWriter(std::ostream& out) : out_(out) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    void Key(std::string_view key) {
        Separate();
        out_ << '"' << key << "\":";
        afterKey_ = true;
    }

    void Number(double v) {
        Separate();
        if (std::isnan(v)) {
            out_ << "\"nan\"";
        } else if (std::isinf(v)) {
            out_ << (v > 0 ? "\"inf\"" : "\"-inf\"");
        } else {
            std::array<char, 32> buf{};
            const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), v);
            out_.write(buf.data(), result.ptr - buf.data());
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
        out_.write(buf.data(), result.ptr - buf.data());
    }

    void Integer(long long v) {
        Separate();
        out_ << v;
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
        if (afterKey_) {
            afterKey_ = false;
        } else if (needComma_) {
            out_ << ',';
        }
        needComma_ = true;
    }
    void Open(char c) {
        Separate();
        out_ << c;
        needComma_ = false;
    }
    void Close(char c) {
        out_ << c;
        needComma_ = true;
    }

    std::ostream& out_;
    bool needComma_ = false;
    bool afterKey_ = false;
};

void Trace(JsonWriter& json, const C_CRO_Trace& trace) {
    json.BeginArray();
    for (double v : trace.m_Samples) {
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

void WriteDocumentJson(const CZorvelDoc& doc, std::ostream& out) {
    JsonWriter json(out);
    json.BeginObject();

    json.Key("m_Prefs");
    json.BeginObject();
    json.Key("xStep");
    json.Number(doc.m_Prefs.xStep);
    json.Member("soundMode", std::int32_t{doc.m_Prefs.soundMode});
    json.Member("allowForSem", doc.m_Prefs.allowForSem);
    json.Member("computerId", doc.m_Prefs.computerId);
    json.Member("defaultSpeed", doc.m_Prefs.defaultSpeed);
    json.EndObject();

    json.Member("m_RestRatio", doc.m_RestRatio);
    json.Member("m_KoRest", doc.m_KoRest);
    json.Member("m_KoAction", doc.m_KoAction);
    json.Member("m_NaoRest", doc.m_NaoRest);
    json.Member("m_NaoAction", doc.m_NaoAction);
    json.Member("m_Temp", doc.m_Temp);
    json.Member("m_CholoAction", doc.m_CholoAction);
    json.Member("m_EKGroup", doc.m_EKGroup);
    json.Member("m_ENaGroup", doc.m_ENaGroup);
    json.Member("m_bShowEqLines", doc.m_bShowEqLines);
    json.Member("m_EK", doc.m_EK);
    json.Member("m_ENa", doc.m_ENa);
    json.Member("m_PeakRatio", doc.m_PeakRatio);
    json.Member("m_AhpRatio", doc.m_AhpRatio);

    List(json, "m_RestResults", doc.m_RestResults, [&json](const CRestingResult& r) {
        json.BeginObject();
        json.Member("m_Ko", r.m_Ko);
        json.Member("m_Vm", r.m_Vm);
        json.Member("m_SEM", r.m_SEM);
        json.Member("m_n", r.m_n);
        json.Member("m_EK", r.m_EK);
        json.Member("m_ENa", r.m_ENa);
        json.Member("m_Nao", r.m_Nao);
        json.EndObject();
    });
    List(json, "m_ActionResults", doc.m_ActionResults, [&json](const CActionResult& r) {
        json.BeginObject();
        json.Member("m_Nao", r.m_Nao);
        json.Member("m_Vap", r.m_Vap);
        json.Member("m_SEM", r.m_SEM);
        json.Member("m_n", r.m_n);
        json.Member("m_Vah", r.m_Vah);
        json.Member("m_ENa", r.m_ENa);
        json.Member("m_EK", r.m_EK);
        json.Member("m_Cholo", r.m_Cholo);
        json.EndObject();
    });
    const auto trace = [&json](const C_CRO_Trace& t) { Trace(json, t); };
    List(json, "m_GroupTraces", doc.m_GroupTraces, trace);
    List(json, "m_RestTraces", doc.m_RestTraces, trace);
    List(json, "m_ActionTraces", doc.m_ActionTraces, trace);

    Points(json, "m_RestPoints", doc.m_RestPoints, doc.m_nRestPoints,
           [&json](const RestingPoint& p) {
               json.Member("Ko", p.Ko);
               json.Member("Vexp", p.Vexp);
               json.Member("SEM", p.SEM);
               json.Member("Vtrial", p.Vtrial);
               json.Member("Vcalc", p.Vcalc);
               json.Member("EK", p.EK);
               json.Member("ENa", p.ENa);
               json.Member("Nao", p.Nao);
           });
    Points(json, "m_ActionPoints", doc.m_ActionPoints, doc.m_nActionPoints,
           [&json](const ActionPoint& p) {
               json.Member("Nao", p.Nao);
               json.Member("Vexp", p.Vexp);
               json.Member("SEM", p.SEM);
               json.Member("Vtrial", p.Vtrial);
               json.Member("Vcalc", p.Vcalc);
               json.Member("ENa", p.ENa);
               json.Member("EK", p.EK);
               json.Member("Cholo", p.Cholo);
               json.Member("Ko", p.Ko);
           });
    json.Member("m_bRestFitDone", doc.m_bRestFitDone);
    json.Member("m_bActionFitDone", doc.m_bActionFitDone);
    const auto trial = [&json](const CCurveFitTrial& t) {
        json.BeginObject();
        json.Member("m_P", t.m_P);
        json.Member("m_AvSumSq", t.m_AvSumSq);
        json.Member("m_AvSumSqSEM", t.m_AvSumSqSEM);
        json.Member("m_S", t.m_S);
        json.EndObject();
    };
    List(json, "m_RestTrials", doc.m_RestTrials, trial);
    List(json, "m_ActionTrials", doc.m_ActionTrials, trial);
    const auto curve = [&json](const CurvePoint& p) {
        json.Member("x", p.x);
        json.Member("Vghk", p.Vghk);
        json.Member("Eeq", p.Eeq);
    };
    Points(json, "m_RestCurve", doc.m_RestCurve, doc.m_nRestCurve, curve);
    Points(json, "m_ActionCurve", doc.m_ActionCurve, doc.m_nActionCurve, curve);
    json.Member("m_BilayerVm", doc.m_BilayerVm);
    json.Member("m_bBilayerVm", doc.m_bBilayerVm);
    json.Key("m_BilayerTrace");
    Trace(json, doc.m_BilayerTrace);

    json.EndObject();
    out << '\n';
}

}  // namespace zorvel
