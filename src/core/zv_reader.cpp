#include <array>
#include <cstring>
#include <string_view>
#include <utility>

#include "core/byte_io.h"
#include "core/document.h"
#include "core/document_file.h"
#include "core/record_fields.h"
#include "core/zv_format.h"

namespace zorvel {

namespace {

using zv::RecordClass;

// Any reason to refuse the file; all of them give the same message.
struct Malformed {};

// Reads each field of a field list (record_fields.h) from the file.
class FieldReader {
public:
    explicit FieldReader(ByteReader& in) : m_in(in) {}
    void operator()(std::string_view, double& v) { v = m_in.F64(); }
    void operator()(std::string_view, std::int32_t& v) { v = m_in.I32(); }
    void operator()(std::string_view, bool& v) { v = m_in.I32() != 0; }
    template <std::size_t N>
    void operator()(std::string_view, std::array<double, N>& samples) {
        for (double& v : samples) {
            v = m_in.F64();
        }
    }

private:
    ByteReader& m_in;
};

class ZvReader {
public:
    explicit ZvReader(std::span<const std::uint8_t> bytes) : m_in(bytes) {
        m_entries.push_back(Entry::Empty);  // index 0 is the empty element
    }

    void Read(Document& doc) {
        m_in.I32();  // the format number: any value is read alike
        PreferencesFromBytes(doc.prefs, m_in.Raw(kPreferencesSize).data(), kPreferencesSize);
        ValidateDefaultSpeed(doc.prefs);
        VisitHeaderFields(doc, m_field);
        List(doc.resting.results, RecordClass::RestingResult);
        List(doc.action.results, RecordClass::ActionResult);
        List(doc.experiment.groupTraces, RecordClass::Trace);
        List(doc.resting.traces, RecordClass::Trace);
        List(doc.action.traces, RecordClass::Trace);
        doc.restingGraph.pointCount = Points(doc.restingGraph.points);
        doc.actionGraph.pointCount = Points(doc.actionGraph.points);
        m_field("m_bRestFitDone", doc.restingGraph.fitDone);
        List(doc.restingGraph.trials, RecordClass::CurveFitTrial);
        m_field("m_bActionFitDone", doc.actionGraph.fitDone);
        List(doc.actionGraph.trials, RecordClass::CurveFitTrial);
        doc.restingGraph.curveCount = Points(doc.restingGraph.curve);
        doc.actionGraph.curveCount = Points(doc.actionGraph.curve);
        VisitFields(doc.bilayer, m_field);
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

    template <typename T>
    void List(RecordList<T>& list, RecordClass cls) {
        std::uint32_t count = m_in.U16();
        if (count == zv::kBigCount) {
            count = m_in.U32();
        }
        // Every element takes at least its two-byte class reference and its data, so a count
        // the remaining bytes cannot hold is refused before anything is allocated for it.
        const std::size_t least = 2 + zv::Info(cls).dataSize;
        if (count > m_in.Remaining() / least) {
            throw Malformed{};
        }
        list.clear();
        list.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            ReadClassTag(cls);
            m_entries.push_back(Entry::Object);
            // Filled before it joins the list (results are const there).
            auto element = std::make_unique<std::remove_const_t<T>>();
            VisitFields(*element, m_field);
            list.push_back(std::move(element));
        }
    }

    // Reads one element's tag; only the class of the list is accepted.
    void ReadClassTag(RecordClass cls) {
        const std::uint16_t w = m_in.U16();
        std::uint32_t tag = 0;
        if (w == zv::kBigTag) {
            tag = m_in.U32();
        } else {
            tag = (w & 0x7FFFU) | ((w & 0x8000U) != 0 ? zv::kBigClassTag : 0U);
        }
        if ((tag & zv::kBigClassTag) == 0) {
            throw Malformed{};  // an empty element or a reference to an earlier object
        }
        if (w == zv::kNewClassTag) {
            const std::uint16_t schema = m_in.U16();
            const std::uint16_t length = m_in.U16();
            if (length > zv::kMaxClassNameLength) {
                throw Malformed{};
            }
            const auto name = m_in.Raw(length);
            const auto& info = zv::Info(cls);
            if (name.size() != info.name.size() ||
                std::memcmp(name.data(), info.name.data(), name.size()) != 0) {
                throw Malformed{};  // unknown, or a record class foreign to this list
            }
            if (schema != zv::kSchema) {
                throw Malformed{};
            }
            m_entries.push_back(EntryOf(cls));
            return;
        }
        const std::uint32_t index = tag & ~zv::kBigClassTag;
        if (index == 0 || index >= m_entries.size() || m_entries[index] != EntryOf(cls)) {
            throw Malformed{};  // unregistered, an object's index, or a foreign class
        }
    }

    template <typename T, std::size_t N>
    std::int32_t Points(std::array<T, N>& points) {
        const std::int32_t count = m_in.I32();
        if (count < 0 || static_cast<std::size_t>(count) > N) {
            throw Malformed{};
        }
        const auto n = static_cast<std::size_t>(count);
        if (n * FileSize<T>() > m_in.Remaining()) {
            throw Malformed{};
        }
        for (std::size_t i = 0; i < n; ++i) {
            VisitFields(points[i], m_field);
        }
        return count;
    }

    ByteReader m_in;
    FieldReader m_field{m_in};
    std::vector<Entry> m_entries;
};

// A fresh document in the state `doc` has after DeleteContents.
Document EmptiedCopy(const Document& doc) {
    Document fresh(doc.prefs);
    fresh.restingGraph.points = doc.restingGraph.points;
    fresh.actionGraph.points = doc.actionGraph.points;
    fresh.restingGraph.curve = doc.restingGraph.curve;
    fresh.actionGraph.curve = doc.actionGraph.curve;
    fresh.bilayer.vm = doc.bilayer.vm;
    fresh.bilayer.vmShown = doc.bilayer.vmShown;
    fresh.bilayer.trace = doc.bilayer.trace;
    return fresh;
}

}  // namespace

std::optional<std::string> ParseDocument(std::span<const std::uint8_t> bytes, Document& doc) {
    Document fresh = EmptiedCopy(doc);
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
