#pragma once

#include <cstdint>

namespace zorvel {

class Document;

// A digest of the student's work in a document: results, traces, graph points, trials,
// curves and the bilayer. Preferences, transient flags and the points' fields derived by the
// curve-fit reports are left out.
std::uint64_t WorkFingerprint(const Document& doc);

// Whether the document holds work that is not on disk. Pages write the document's members
// directly, so instead of every writer remembering to mark it, the work is compared with its
// state at the last new, open or save; MarkModified covers what the digest cannot see.
class DocumentChanges {
public:
    void MarkClean(const Document& doc) {
        m_cleanFingerprint = WorkFingerprint(doc);
        m_forced = false;
    }
    void MarkModified() { m_forced = true; }
    bool IsModified(const Document& doc) const {
        return m_forced || WorkFingerprint(doc) != m_cleanFingerprint;
    }

private:
    std::uint64_t m_cleanFingerprint = 0;
    bool m_forced = false;
};

}  // namespace zorvel
