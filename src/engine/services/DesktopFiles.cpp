/*
 * Resolves document names and resource paths to places under two root directories and leaves the
 * disk work to the functions in `disk`. Names go through document() and resource paths through
 * resourcePath(), which check them before joining them to their root, so a refused name throws
 * before any file is touched. Deferred writes are handed to background_ with their path already
 * resolved.
 */
#include "engine/services/DesktopFiles.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/assets/BuiltInAssets.h"
#include "engine/services/DesktopStore.h"
#include "engine/services/DiskIo.h"
#include "engine/services/Log.h"

namespace engine {

DesktopFiles::DesktopFiles(std::filesystem::path documents, std::filesystem::path resources)
    : documents_(documents.empty() ? defaultDocumentsDirectory() : std::move(documents)),
      resources_(resources.empty() ? defaultResourceDirectory() : std::move(resources)) {
    // Throws when the directory cannot be made, so a constructed object has a documents directory
    // to write to.
    disk::makeDirectories(documents_);
}

// With XDG_DATA_HOME "/data" the result is "/data/brenvale"; with "data", which is relative, the
// variable is ignored and HOME decides.
std::filesystem::path DesktopFiles::defaultDocumentsDirectory() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') return std::filesystem::path(dataHome) / "brenvale";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        // The password database answers when HOME is unset or relative. It may have no entry for
        // the user, and then there is no directory to offer and the function throws.
        const passwd* entry = ::getpwuid(::getuid());
        home = entry != nullptr ? entry->pw_dir : nullptr;
    }
    if (home == nullptr) throw std::runtime_error("no home directory for the documents");
    return std::filesystem::path(home) / ".local" / "share" / "brenvale";
}

void DesktopFiles::removeInterruptedWrites() {
    // The documents the client writes; a file of the same pattern under another name is not ours.
    static const std::vector<std::string> ownDocuments = {"settings", "globalData", "transaction_log", "deviceId",
                                                          "credentials", DesktopStore::kRecordFile};
    for (const auto& path : disk::removeInterruptedWrites(documents_, ownDocuments))
        Log::info("removed {}, left by an interrupted write", path.filename().string());
}

std::filesystem::path DesktopFiles::defaultResourceDirectory() { return builtInAssetsDirectory(); }

std::filesystem::path DesktopFiles::document(std::string_view name) const {
    requirePlainName(name);
    return documents_ / std::string(name);
}

std::optional<std::string> DesktopFiles::readFile(std::string_view name) { return disk::readWhole(document(name)); }

std::optional<std::string> DesktopFiles::readFirstLine(std::string_view name) {
    return disk::readFirstLine(document(name));
}

void DesktopFiles::writeFileAtomic(std::string_view name, std::string_view text) {
    disk::writeAtomic(document(name), text);
}

void DesktopFiles::writeFileAtomicLater(EventLoop& loop, std::string name, std::function<std::string()> produce,
                                       WriteDone done) {
    // The capture calls document(name) on the caller's thread, so a refused name throws here at
    // once instead of reaching `done`. The job owns the path and `produce`, and does not depend on
    // the caller's arguments staying alive.
    background_.run(
        loop, [path = document(name), produce = std::move(produce)] { disk::writeAtomic(path, produce()); },
        std::move(done));
}

void DesktopFiles::appendLine(std::string_view name, std::string_view line) {
    // Checked before anything is written: a line feed inside would turn one record into two for
    // whoever reads the file by lines.
    requireSingleLine(line);
    std::string text(line);
    text.push_back('\n');
    disk::append(document(name), text);
}

bool DesktopFiles::exists(std::string_view name) {
    std::error_code error;
    // The error_code overload turns a failed lookup into false. A directory of that name also
    // counts as absent, while a refused name still throws from document().
    return std::filesystem::is_regular_file(document(name), error);
}

bool DesktopFiles::remove(std::string_view name) {
    std::filesystem::path path = document(name);
    if (::unlink(path.c_str()) == 0) return true;
    // A file that was not there is an ordinary answer. Other failures, such as a lack of
    // permission, throw, so false does not hide a file that is still present.
    if (errno == ENOENT) return false;
    throw std::runtime_error(fmt::format("cannot remove {}: {}", path.string(), std::strerror(errno)));
}

std::optional<std::string> DesktopFiles::readResource(std::string_view path) {
    return disk::readWhole(resourcePath(path));
}

std::filesystem::path DesktopFiles::resourcePath(std::string_view path) const {
    requireResourcePath(path);
    return resources_ / std::string(path);
}

}  // namespace engine
