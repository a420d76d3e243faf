/*
 * Serves file operations from two maps, checking each name or path before the lookup. Writes go
 * through checkWritable() before they touch `documents`, so a write refused by `failWrites` leaves
 * the stored text as it was.
 */
#include "engine/services/testing/MemoryFiles.h"

#include <stdexcept>

namespace engine {

std::optional<std::string> MemoryFiles::readFile(std::string_view name) {
    requirePlainName(name);
    auto found = documents.find(name);
    if (found == documents.end()) return std::nullopt;
    return found->second;
}

// Throws before counting, so writeCount holds only the writes let through. remove() does not come
// here: it works with `failWrites` set and is not counted.
void MemoryFiles::checkWritable() {
    if (failWrites) throw std::runtime_error("cannot write: the test disk is full");
    ++writeCount;
}

void MemoryFiles::writeFileAtomic(std::string_view name, std::string_view text) {
    requirePlainName(name);
    checkWritable();
    documents[std::string(name)] = std::string(text);
}

void MemoryFiles::appendLine(std::string_view name, std::string_view line) {
    requirePlainName(name);
    requireSingleLine(line);
    checkWritable();
    // A missing document starts empty: appending "a" and then "b" gives "a\nb\n".
    std::string& text = documents[std::string(name)];
    text.append(line);
    text.push_back('\n');
}

bool MemoryFiles::exists(std::string_view name) {
    requirePlainName(name);
    return documents.find(name) != documents.end();
}

bool MemoryFiles::remove(std::string_view name) {
    requirePlainName(name);
    auto found = documents.find(name);
    if (found == documents.end()) return false;
    documents.erase(found);
    return true;
}

std::optional<std::string> MemoryFiles::readResource(std::string_view path) {
    requireResourcePath(path);
    auto found = resources.find(path);
    if (found == resources.end()) return std::nullopt;
    return found->second;
}

// Joins the path without looking in `resources`, so a resource that is not there gets a path too.
std::filesystem::path MemoryFiles::resourcePath(std::string_view path) const {
    requireResourcePath(path);
    return resourceDirectory() / std::string(path);
}

}  // namespace engine
