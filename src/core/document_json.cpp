/*
 * Streams a document as one JSON object, without building the text in memory first. JsonWriter
 * places the commas, FieldWriter turns each visited field into a member, and Record, List and
 * Points nest these into objects and arrays. They all share the JsonWriter made in
 * WriteDocumentJson, whose two flags stay right only while everything inside the object is written
 * through it in order.
 */
#include "core/document_json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

#include "core/document.h"
#include "core/record_fields.h"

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

    // The key is written without escaping, so it must hold no quotes, backslashes or control
    // characters. The flag tells the next Separate that a value follows its colon and needs no
    // comma.
    void Key(std::string_view key) {
        Separate();
        m_out << '"' << key << "\":";
        m_afterKey = true;
    }

    void Number(double v) {
        Separate();
        // JSON has no literals for these values, so they become strings and a reader must accept
        // either a number or a string here.
        if (std::isnan(v)) {
            m_out << "\"nan\"";
        } else if (std::isinf(v)) {
            m_out << (v > 0 ? "\"inf\"" : "\"-inf\"");
        } else {
            std::array<char, 32> buf{};
            // Without a precision, to_chars gives the shortest text that reads back as the same
            // double, whatever the locale. That takes at most 24 characters, so 32 are enough. It
            // adds no terminating zero, hence the write by length.
            const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), v);
            m_out.write(buf.data(), result.ptr - buf.data());
        }
    }

    // Floats have their own overload because shortest form depends on the type: 0.1f gives 0.1
    // here, but 0.10000000149011612 once widened to double.
    void Number(float v) {
        if (!std::isfinite(v)) {
            // Handed over before Separate is called, since the double overload calls it too. A
            // second call after a key would put a comma between the colon and the value.
            Number(static_cast<double>(v));
            return;
        }
        Separate();
        std::array<char, 32> buf{};
        const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), v);
        m_out.write(buf.data(), result.ptr - buf.data());
    }

    // A string that needs no escaping.
    void PlainString(std::string_view v) {
        Separate();
        m_out << '"' << v << '"';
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
    // Called before each key and each value. For {"a":1,"b":2}, key a follows the brace and gets
    // no comma, 1 follows its key and gets none, and key b finds m_needComma set and gets one.
    void Separate() {
        if (m_afterKey) {
            m_afterKey = false;
        } else if (m_needComma) {
            m_out << ',';
        }
        m_needComma = true;
    }
    // An object or array is itself a value, so it takes its separator first; clearing the flag
    // afterwards spares its first entry a comma.
    void Open(char c) {
        Separate();
        m_out << c;
        m_needComma = false;
    }
    void Close(char c) {
        m_out << c;
        // The closed container counts as an entry of the one around it, whatever it held. Two
        // flags therefore serve any depth of nesting, with no stack.
        m_needComma = true;
    }

    std::ostream& m_out;
    bool m_needComma = false;
    bool m_afterKey = false;
};

// Writes each field of a field list (record_fields.h) as one member.
class FieldWriter {
public:
    explicit FieldWriter(JsonWriter& json) : m_json(json) {}
    void operator()(std::string_view key, double v) { m_json.Member(key, v); }
    void operator()(std::string_view key, std::int32_t v) { m_json.Member(key, v); }
    // Flags go out as the numbers 1 and 0, not as true and false.
    void operator()(std::string_view key, bool v) { m_json.Member(key, std::int32_t{v ? 1 : 0}); }
    template <std::size_t N>
    void operator()(std::string_view key, const std::array<double, N>& samples) {
        m_json.Key(key);
        Samples(m_json, samples);
    }

    template <std::size_t N>
    static void Samples(JsonWriter& json, const std::array<double, N>& samples) {
        json.BeginArray();
        for (double v : samples) {
            json.Number(v);
        }
        json.EndArray();
    }

private:
    JsonWriter& m_json;
};

// A record as an object of its fields; a trace as the bare array of its samples.
template <typename T>
void Record(JsonWriter& json, const T& record) {
    // Only a trace that stands as a list element comes this way. One that is a field of another
    // record goes through FieldWriter's array overload and gets a key.
    if constexpr (std::is_same_v<T, CroTrace>) {
        FieldWriter::Samples(json, record.samples);
    } else {
        json.BeginObject();
        VisitFields(record, FieldWriter(json));
        json.EndObject();
    }
}

template <typename T>
void List(JsonWriter& json, std::string_view key, const RecordList<T>& list) {
    json.Key(key);
    json.BeginArray();
    for (const auto& element : list) {
        Record(json, *element);
    }
    json.EndArray();
}

// Only the used entries; a count outside the array is limited to it.
template <typename T, std::size_t N>
void Points(JsonWriter& json, std::string_view key, const std::array<T, N>& points,
            std::int32_t count) {
    json.Key(key);
    json.BeginArray();
    // The comparison is signed, so a count of -1 gives an empty array; as an unsigned number it
    // would be huge. A count of 150 for an array of 100 stops at 100.
    for (std::size_t i = 0; i < N && static_cast<std::int64_t>(i) < count; ++i) {
        Record(json, points[i]);
    }
    json.EndArray();
}

}  // namespace

void WriteDocumentJson(const Document& doc, std::ostream& out) {
    JsonWriter json(out);
    json.BeginObject();
    json.Key("format");
    json.PlainString(kDocumentJsonFormat);
    json.Member("version", kDocumentJsonVersion);

    json.Key("m_Prefs");
    json.BeginObject();
    json.Key("xStep");
    // Member would convert the value to double; calling Number directly picks the overload for the
    // field's own type.
    json.Number(doc.prefs.xStep);
    json.Member("soundMode", std::int32_t{doc.prefs.soundMode});
    json.Member("allowForSem", doc.prefs.allowForSem);
    json.Member("computerId", doc.prefs.computerId);
    json.Member("defaultSpeed", doc.prefs.defaultSpeed);
    json.EndObject();

    // Holds only a reference to the JSON writer, so members written through it and through `json`
    // can be mixed freely and still get the right commas.
    FieldWriter field(json);
    VisitHeaderFields(doc, field);
    List(json, "m_RestResults", doc.resting.results);
    List(json, "m_ActionResults", doc.action.results);
    List(json, "m_GroupTraces", doc.experiment.groupTraces);
    List(json, "m_RestTraces", doc.resting.traces);
    List(json, "m_ActionTraces", doc.action.traces);
    Points(json, "m_RestPoints", doc.restingGraph.points, doc.restingGraph.pointCount);
    Points(json, "m_ActionPoints", doc.actionGraph.points, doc.actionGraph.pointCount);
    // Unlike the file, the export gives both fit flags before the trial lists.
    field("m_bRestFitDone", doc.restingGraph.fitDone);
    field("m_bActionFitDone", doc.actionGraph.fitDone);
    List(json, "m_RestTrials", doc.restingGraph.trials);
    List(json, "m_ActionTrials", doc.actionGraph.trials);
    Points(json, "m_RestCurve", doc.restingGraph.curve, doc.restingGraph.curveCount);
    Points(json, "m_ActionCurve", doc.actionGraph.curve, doc.actionGraph.curveCount);
    // No object is opened around these fields, so the bilayer's members stand at the top level
    // beside the lists.
    VisitFields(doc.bilayer, field);

    json.EndObject();
    out << '\n';
}

}  // namespace zorvel
