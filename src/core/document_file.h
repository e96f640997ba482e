#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zorvel {

class Document;

inline constexpr char kUnexpectedFileFormat[] = "Unexpected file format.";
inline constexpr char kFailedToOpenDocument[] = "Failed to open document.";
inline constexpr char kFailedToSaveDocument[] = "Failed to save document.";

// The ".zv" bytes of the document.
std::vector<std::uint8_t> SerializeDocument(const Document& doc);

// Reads ".zv" bytes into a fresh document that starts as `doc` would after DeleteContents
// (its preferences, bilayer members and array contents beyond the counts carry over) and
// replaces `doc` with it only when the whole file was accepted. A refused file leaves `doc`
// untouched and gives "Unexpected file format.". Zero bytes give an empty document.
std::optional<std::string> ParseDocument(std::span<const std::uint8_t> bytes, Document& doc);

// Opens the file at `path` as ParseDocument does; on refusal or a file-system error the
// document is untouched and the message for the user comes back. The file is only read.
std::optional<std::string> LoadDocument(const std::string& path, Document& doc);

// Saves through a new file in the same directory renamed over `path`, so a failed save leaves
// the old file as it was and no temporary file behind. Gives the message on failure.
std::optional<std::string> SaveDocument(const std::string& path, const Document& doc);

}  // namespace zorvel
