#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <sys/types.h>

// Plain POSIX file operations shared by the desktop services. Failures throw std::runtime_error
// naming the file and the system's reason; contents never appear in a message.
namespace engine::disk {

// The whole file, or nothing when it does not exist.
std::optional<std::string> readWhole(const std::filesystem::path& path);
// The text up to the first line feed, reading no further than needed.
std::optional<std::string> readFirstLine(const std::filesystem::path& path);

// Temp file in the same directory, write, fsync, rename over the target, fsync the directory.
// Until the rename the old file is untouched; a failure removes the temp file.
void writeAtomic(const std::filesystem::path& path, std::string_view text, mode_t mode = 0600);

// One write of `text` at the end, created with `mode` when missing, then fsync.
void append(const std::filesystem::path& path, std::string_view text, mode_t mode = 0600);

// Creates the directory and its parents (owner-only for the ones made here).
void makeDirectories(const std::filesystem::path& path);

// Removes the temp files that writeAtomic leaves when the process is killed before its rename:
// ".<name>.XXXXXX" in `directory`, for each of `names` only (six letters or digits after the dot, as
// mkostemp makes them). Returns the files removed; one that cannot be removed is skipped.
std::vector<std::filesystem::path> removeInterruptedWrites(const std::filesystem::path& directory,
                                                           const std::vector<std::string>& names);

}  // namespace engine::disk
