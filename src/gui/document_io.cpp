/*
 * Binds the three file operations to the document layer's functions through lambdas that capture
 * nothing, so the result depends on no other object.
 */
#include "gui/document_io.h"

#include "core/document_file.h"

namespace zorvel {

DocumentIo StandardDocumentIo() {
    return DocumentIo{
        [](const std::string& path, Document& doc) { return LoadDocument(path, doc); },
        [](const std::string& path, const Document& doc) { return SaveDocument(path, doc); },
        [](const std::string& path) { return StampOfFile(path); }};
}

}  // namespace zorvel
