#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zorvel {

class Document;

// How the file commands read and write a ".zv" file; each returns the message for the user
// on failure (with the path already put in), nothing on success.
struct DocumentIo {
    std::function<std::optional<std::string>(const std::string& path, Document& doc)> load;
    std::function<std::optional<std::string>(const std::string& path, const Document& doc)> save;
};

// The document layer's own checked reader and writer.
DocumentIo StandardDocumentIo();

}  // namespace zorvel
