#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/file_stamp.h"

namespace zorvel {

class Document;

// How the file commands read and write a ".zv" file; each returns the message for the user
// on failure (with the path already put in), nothing on success.
struct DocumentIo {
    std::function<std::optional<std::string>(const std::string& path, Document& doc)> load;
    std::function<std::optional<std::string>(const std::string& path, const Document& doc)> save;
    // The state of the file on disk, to notice another program's changes; unset: never asked.
    std::function<std::optional<FileStamp>(const std::string& path)> stamp;
};

// The document layer's own checked reader and writer.
DocumentIo StandardDocumentIo();

}  // namespace zorvel
