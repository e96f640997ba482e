#pragma once

#include <cstddef>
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

// No real document comes near this (100,000 results take about 6 MB); a larger file is
// refused before any of it is read.
inline constexpr std::size_t kMaxDocumentBytes = std::size_t{64} << 20U;

// "%1 is larger than 64 MB and cannot be a ZORVEL document."
std::string TooLargeMessage(const std::string& path);
// "%1 is not a regular file and was left as it was." (a pipe, a device, a link to nothing)
std::string NotARegularFileMessage(const std::string& path);

// The ".zv" bytes of the document.
std::vector<std::uint8_t> SerializeDocument(const Document& doc);

// Reads ".zv" bytes into a fresh document that starts as `doc` would after DeleteContents
// (its preferences, bilayer members and array contents beyond the counts carry over) and
// replaces `doc` with it only when the whole file was accepted. A refused file leaves `doc`
// untouched and gives "Unexpected file format.". Zero bytes give an empty document.
std::optional<std::string> ParseDocument(std::span<const std::uint8_t> bytes, Document& doc);

// Opens the file at `path` as ParseDocument does; on refusal or a file-system error the
// document is untouched and the message for the user comes back. The file is only read, and
// not at all when it is larger than kMaxDocumentBytes.
std::optional<std::string> LoadDocument(const std::string& path, Document& doc);

// Saves through a new file in the same directory renamed over `path`, so a failed save leaves
// the old file as it was and no temporary file behind. Anything at `path` (after following
// links) that is not a regular file is refused and left alone. Gives the message on failure.
std::optional<std::string> SaveDocument(const std::string& path, const Document& doc);

}  // namespace zorvel
