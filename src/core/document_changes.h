#pragma once

#include <cstdint>

namespace zorvel {

class CZorvelDoc;

// A digest of the student's work in a document: results, traces, graph points, trials,
// curves and the bilayer. Preferences and transient flags are left out.
std::uint64_t WorkFingerprint(const CZorvelDoc& doc);

// Whether the document holds work that is not on disk. Pages write the document's members
// directly, so instead of every writer remembering to mark it, the work is compared with its
// state at the last new, open or save; MarkModified covers what the digest cannot see.
class DocumentChanges {
public:
    void MarkClean(const CZorvelDoc& doc) {
        cleanFingerprint_ = WorkFingerprint(doc);
        forced_ = false;
    }
    void MarkModified() { forced_ = true; }
    bool IsModified(const CZorvelDoc& doc) const {
        return forced_ || WorkFingerprint(doc) != cleanFingerprint_;
    }

private:
    std::uint64_t cleanFingerprint_ = 0;
    bool forced_ = false;
};

}  // namespace zorvel
