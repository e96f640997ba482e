/*
 * Serializes a document into the byte layout that ZvReader reads back. Write emits the header,
 * object lists, points and fit data in a fixed order, passing record fields through one
 * FieldWriter into one growing buffer. Lists tag their objects by class, using a running index
 * shared by classes and objects, whereas points carry no tags.
 */
#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "core/byte_io.h"
#include "core/document.h"
#include "core/document_file.h"
#include "core/record_fields.h"
#include "core/zv_format.h"

namespace zorvel {

namespace {

using zv::RecordClass;

// Writes each field of a field list (record_fields.h) to the file.
class FieldWriter {
public:
    explicit FieldWriter(ByteWriter& out) : m_out(out) {}
    void operator()(std::string_view, double v) { m_out.F64(v); }
    void operator()(std::string_view, std::int32_t v) { m_out.I32(v); }
    // A flag takes four bytes, and the reader accepts any nonzero value as true.
    void operator()(std::string_view, bool v) { m_out.I32(v ? 1 : 0); }
    template <std::size_t N>
    void operator()(std::string_view, const std::array<double, N>& samples) {
        for (double v : samples) {
            m_out.F64(v);
        }
    }

private:
    ByteWriter& m_out;
};

class ZvWriter {
public:
    // This order must match ZvReader::Read step by step, since little in the file marks where a
    // section begins. A writer serves one document: the indexes are not reset, so a second call
    // would refer to classes its output never defines.
    std::vector<std::uint8_t> Write(const Document& doc) {
        m_out.Reserve(EstimatedSize(doc));
        m_out.I32(zv::kFormatNumber);
        m_out.Raw(PreferencesToBytes(doc.prefs));
        VisitHeaderFields(doc, m_field);
        List(doc.resting.results, RecordClass::RestingResult);
        List(doc.action.results, RecordClass::ActionResult);
        List(doc.experiment.groupTraces, RecordClass::Trace);
        List(doc.resting.traces, RecordClass::Trace);
        List(doc.action.traces, RecordClass::Trace);
        Points(doc.restingGraph.points, doc.restingGraph.pointCount);
        Points(doc.actionGraph.points, doc.actionGraph.pointCount);
        m_field("m_bRestFitDone", doc.restingGraph.fitDone);
        List(doc.restingGraph.trials, RecordClass::CurveFitTrial);
        m_field("m_bActionFitDone", doc.actionGraph.fitDone);
        List(doc.actionGraph.trials, RecordClass::CurveFitTrial);
        Points(doc.restingGraph.curve, doc.restingGraph.curveCount);
        Points(doc.actionGraph.curve, doc.actionGraph.curveCount);
        VisitFields(doc.bilayer, m_field);
        return m_out.Take();
    }

private:
    static std::size_t EstimatedSize(const Document& doc) {
        const auto traces = doc.experiment.groupTraces.size() + doc.resting.traces.size() +
                            doc.action.traces.size();
        // The 64 bytes per result or trial cover the largest of those records, 60 bytes, plus a
        // two-byte class tag. Points and curves are counted at their maximum, whatever the
        // document holds.
        return 1218 +
               64 * (doc.resting.results.size() + doc.action.results.size() +
                     doc.restingGraph.trials.size() + doc.actionGraph.trials.size()) +
               (2 + FileSize<CroTrace>()) * traces +
               (FileSize<RestingPoint>() + FileSize<ActionPoint>()) * kMaxPoints +
               2 * FileSize<CurvePoint>() * kMaxCurvePoints;
    }

    std::uint32_t NextIndex() {
        // Stopping here keeps the top bit of every index clear, because kBigClassTag uses that bit
        // to mark a class.
        if (m_nextIndex == std::numeric_limits<std::int32_t>::max()) {
            throw std::length_error("too many objects for one document file");
        }
        return m_nextIndex++;
    }

    template <typename T>
    void List(const RecordList<T>& list, RecordClass cls) {
        if (list.size() > std::numeric_limits<std::uint32_t>::max()) {
            throw std::length_error("list too long for one document file");
        }
        const auto count = static_cast<std::uint32_t>(list.size());
        // A count of 65535 already needs the long form, as its short form would equal the marker.
        if (count < zv::kBigCount) {
            m_out.U16(static_cast<std::uint16_t>(count));
        } else {
            m_out.U16(zv::kBigCount);
            m_out.U32(count);
        }
        for (const auto& element : list) {
            ClassTag(cls);
            // The number is not written, but the reader adds an entry for each object too, so
            // skipping it would shift later class indexes. If two resting results come first, the
            // class is 1, the objects are 2 and 3, and the second object's tag is 0x8001.
            NextIndex();  // the object's own index
            VisitFields(*element, m_field);
        }
    }

    void ClassTag(RecordClass cls) {
        // Zero means the class has not been written yet; its first object carries the name, later
        // ones only the index.
        std::uint32_t& index = m_classIndex[static_cast<std::size_t>(cls)];
        if (index == 0) {
            const auto name = zv::Info(cls).name;
            m_out.U16(zv::kNewClassTag);
            m_out.U16(zv::kSchema);
            m_out.U16(static_cast<std::uint16_t>(name.size()));
            m_out.Text(name);
            index = NextIndex();
        } else if (index < zv::kBigTag) {
            // Index 0x7FFF cannot go this way: combined with kClassTag it would be 0xFFFF, the
            // new-class tag.
            m_out.U16(static_cast<std::uint16_t>(zv::kClassTag | index));
        } else {
            m_out.U16(zv::kBigTag);
            m_out.U32(zv::kBigClassTag | index);
        }
    }

    // A count outside the array is limited to it: only those entries exist.
    template <typename T, std::size_t N>
    void Points(const std::array<T, N>& points, std::int32_t count) {
        // The limited count is also the one written, since the reader refuses a negative count or
        // one above N.
        const auto n = std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(N));
        m_out.I32(n);
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
            VisitFields(points[i], m_field);
        }
    }

    ByteWriter m_out;
    FieldWriter m_field{m_out};
    // Starts at 1 because the reader keeps index 0 for the empty element.
    std::uint32_t m_nextIndex = 1;
    std::array<std::uint32_t, zv::kRecordClassCount> m_classIndex{};
};

}  // namespace

// A new writer for each call starts the numbering afresh. A std::length_error from too many
// objects passes to the caller.
std::vector<std::uint8_t> SerializeDocument(const Document& doc) {
    return ZvWriter().Write(doc);
}

}  // namespace zorvel
