// Writes small valid documents into the directory given as the only argument: the seeds from
// which the document reader's fuzzer starts.
#include <cstdio>
#include <memory>
#include <string>

#include "core/preferences.h"
#include "core/document.h"
#include "core/document_file.h"

using namespace zorvel;

namespace {

CZorvelDoc NewDoc() {
    Preferences prefs{};
    SetDefaultPreferences(prefs);
    return CZorvelDoc(prefs);
}

bool Write(const std::string& dir, const std::string& name, const CZorvelDoc& doc) {
    if (const auto error = SaveDocument(dir + "/" + name, doc)) {
        std::fprintf(stderr, "make_doc_corpus: %s\n", error->c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_doc_corpus DIRECTORY\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = Write(dir, "empty.zv", NewDoc());

    CZorvelDoc resting = NewDoc();
    for (int i = 0; i < 2; ++i) {
        resting.m_RestResults.push_back(std::make_unique<CRestingResult>(
            CRestingResult{0.5 + i, -90.0 + i, 0.5, 5, -100, 55, 155.0 - i}));
    }
    resting.m_RestTraces.push_back(std::make_unique<C_CRO_Trace>());
    resting.m_nRestPoints = 2;
    resting.m_RestPoints[0] = {0.5, -90, 0.5, -89, -89.5, -100, 55, 155};
    resting.m_RestPoints[1] = {1.5, -88, 0.4, -87, -87.5, -95, 55, 154};
    resting.m_bRestFitDone = 1;
    resting.m_RestTrials.push_back(std::make_unique<CCurveFitTrial>(CCurveFitTrial{0.01, 1, 2, 3}));
    resting.m_nRestCurve = 3;
    ok = Write(dir, "resting.zv", resting) && ok;

    CZorvelDoc action = NewDoc();
    action.m_ActionResults.push_back(
        std::make_unique<CActionResult>(CActionResult{150, 40, 1, 5, -80, 58, -100, 0.5}));
    action.m_GroupTraces.push_back(std::make_unique<C_CRO_Trace>());
    action.m_ActionTraces.push_back(std::make_unique<C_CRO_Trace>());
    action.m_nActionPoints = 1;
    action.m_ActionPoints[0] = {150, 40, 1, 39, 39.5, 58, -100, 0.5, 5};
    action.m_ActionTrials.push_back(std::make_unique<CCurveFitTrial>(CCurveFitTrial{10, 1, 2, 3}));
    action.m_ActionTrials.push_back(std::make_unique<CCurveFitTrial>(CCurveFitTrial{12, 1, 2, 3}));
    action.m_nActionCurve = 2;
    action.m_bBilayerVm = 1;
    action.m_BilayerVm = -20;
    ok = Write(dir, "action.zv", action) && ok;
    return ok ? 0 : 1;
}
