#pragma once
#include <optional>
#include <string>

// The shell's few uses of the platform's files and browser, in one place.
namespace client::shellfiles {

// The first line of a file in the documents directory or in the resource directory; nothing when the
// file is missing or unreadable.
std::optional<std::string> readDocumentLine(const std::string& name);
std::optional<std::string> readResourceLine(const std::string& name);
// Replaces a file of the documents directory whole (atomically); throws when it cannot be written.
void writeDocument(const std::string& name, const std::string& text);
// Opens a web or store page; refuses anything but https/http and the store schemes.
void openUrl(const std::string& url);

}  // namespace client::shellfiles
