#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/preferences.h"
#include "core/records.h"

namespace zorvel {

inline constexpr int kMaxPoints = 100;
inline constexpr int kMaxCurvePoints = 200;

// A number no record list has had before (RecordList::Revision).
std::uint64_t NextRecordListRevision();

// A document's list of records, owned, in order. Each change to the list gives it a revision
// number no list of the process had before. A list of const records (the results) can change
// only through the list, so its revision tells whether what was made from it (a report's
// lines) is still current without reading the records again.
template <typename T>
class RecordList {
public:
    using value_type = std::unique_ptr<T>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    RecordList() = default;
    RecordList(RecordList&& other) noexcept : m_items(std::move(other.m_items)) { other.Touch(); }
    RecordList& operator=(RecordList&& other) noexcept {
        m_items = std::move(other.m_items);
        Touch();
        other.Touch();
        return *this;
    }

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    const value_type& operator[](std::size_t i) const { return m_items[i]; }
    const value_type& at(std::size_t i) const { return m_items.at(i); }
    const value_type& front() const { return m_items.front(); }
    const value_type& back() const { return m_items.back(); }

    void push_back(value_type record) {
        m_items.push_back(std::move(record));
        Touch();
    }
    void Replace(std::size_t i, value_type record) {
        m_items.at(i) = std::move(record);
        Touch();
    }
    void pop_back() {
        m_items.pop_back();
        Touch();
    }
    void reserve(std::size_t n) { m_items.reserve(n); }
    void clear() {
        m_items.clear();
        Touch();
    }

    std::uint64_t Revision() const { return m_revision; }

private:
    void Touch() { m_revision = NextRecordListRevision(); }

    std::vector<value_type> m_items;
    std::uint64_t m_revision = NextRecordListRevision();
};

// The experiment in progress; one state serves both experiments.
struct ExperimentState {
    bool active = false;  // while set, no other page can be reached
    double ekGroup = 0;   // Nernst potentials of the group being measured
    double enaGroup = 0;
    bool showEqLines = false;  // the oscilloscope shows the E(K) and E(Na) lines
    double ek = 1.0;           // Nernst potentials of the current solution
    double ena = 1.0;
    bool scrollToEnd = false;  // set only while the results table redraws after a new row
    RecordList<CroTrace> groupTraces;
};

// The resting experiment: the solution chosen, the group's permeability ratio and the
// recorded groups with their averaged traces.
struct RestingExperiment {
    double ratio = 0;
    double ko = 0.5;
    double nao = 155.0;
    RecordList<const RestingResult> results;  // recorded whole, never changed
    RecordList<CroTrace> traces;
};

// The action experiment: as the resting one, with choline replacing the missing sodium and
// the ratios at the peak and in the after-hyperpolarisation.
struct ActionExperiment {
    double ko = 5.0;
    double nao = 150.0;
    double cholo = 0;
    double peakRatio = 0;
    double ahpRatio = 0;
    RecordList<const ActionResult> results;  // recorded whole, never changed
    RecordList<CroTrace> traces;
};

// One graph of the graph-plotting pages: the points the student typed, the curve-fitting
// trials with the best of them, and the predicted curve of the latest trial.
template <typename Point>
struct FitGraph {
    std::array<Point, kMaxPoints> points{};
    int pointCount = 0;
    bool fitDone = false;
    RecordList<CurveFitTrial> trials;
    CurveFitTrial* bestTrial = nullptr;  // one of `trials`, or none
    std::array<CurvePoint, kMaxCurvePoints> curve{};
    int curveCount = 0;
};
using RestingGraph = FitGraph<RestingPoint>;
using ActionGraph = FitGraph<ActionPoint>;

// The hypothetical bilayer: its last membrane potential and trace.
struct BilayerState {
    double vm = 0;
    bool vmShown = false;
    CroTrace trace;
};

// The one document: every result, trace, graph point, curve-fitting trial, the bilayer state
// and the document's own (live) copy of the preferences. Elements of the lists are owned here
// and removed only by the clear operations, so references to them (the best trials) stay
// valid until then.
class Document {
public:
    explicit Document(const Preferences& programPrefs);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    Document(Document&&) = default;
    Document& operator=(Document&&) = default;
    ~Document() = default;

    void ClearRestResults();
    void ClearActionResults();
    void ClearGroupTraces();
    void ClearRestTraces();
    void ClearActionTraces();
    void ClearRestTrials();    // and the resting graph's best trial becomes none
    void ClearActionTrials();  // and the action graph's best trial becomes none

    // A recorded group: its result and its averaged trace go to the end of the experiment's
    // lists, and the traces of the group's cells are emptied.
    void RecordRestingGroup(const RestingResult& result, const CroTrace& averaged);
    void RecordActionGroup(const ActionResult& result, const CroTrace& averaged);

    // The user-level clear commands: an experiment's results with their averaged traces; a
    // graph's trials, after which its curve no longer counts as fitted.
    void ClearRestExperiment();
    void ClearActionExperiment();
    void ClearRestFit();
    void ClearActionFit();

    // Empties the lists and resets every member except the preferences, the bilayer and the
    // contents (not the counts) of the fixed arrays.
    void DeleteContents();

    Preferences prefs;
    double temperature = 293.16;  // K
    ExperimentState experiment;
    RestingExperiment resting;
    ActionExperiment action;
    RestingGraph restingGraph;
    ActionGraph actionGraph;
    BilayerState bilayer;
};

// Confirmation texts of the user-level clear commands (caption "Confirm", Yes/No, No default).
inline constexpr char kConfirmCaption[] = "Confirm";
inline constexpr char kClearRestResultsQuestion[] =
    "Are you sure you want to clear the Resting Potential Experimental Results?";
inline constexpr char kClearActionResultsQuestion[] =
    "Are you sure you want to clear the Action Potential Experimental Results?";
inline constexpr char kClearTrialsQuestion[] =
    "Are you sure that you want to clear the Curve Fit Trials?";
inline constexpr char kFileNewCaption[] = "Confirm 'File-New'";
inline constexpr char kFileNewQuestion[] =
    "Are you sure that you want to delete all Experimental Data, Graph Plotting Data and "
    "Curve-Fitting Trials?";

}  // namespace zorvel
