/*
 * Wraps POSIX file calls so that descriptors close themselves and failures become exceptions
 * naming the path. Both readers go through openForReading() and readChunks(), and both writers
 * through writeAll(), which deal with missing files, interrupted calls and short writes.
 * writeAtomic() and removeInterruptedWrites() must agree on the temp name pattern: changing it in
 * one alone would leave stray files behind.
 */
#include "engine/services/DiskIo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

namespace engine::disk {

namespace {
// Takes the error number by value, so callers pass errno before the formatting here can overwrite
// it.
[[noreturn]] void fail(std::string_view what, const std::filesystem::path& path, int error) {
    throw std::runtime_error(fmt::format("{} {}: {}", what, path.string(), std::strerror(error)));
}

// Sole owner of a descriptor. A negative value means nothing is open and is allowed, so callers
// can wrap the result of an open first and test it afterwards. Copying is barred because two
// owners would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Gives up ownership, so the destructor does not close the descriptor again. writeAtomic()
    // needs this to close the file itself and see the result.
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

FileDescriptor openForReading(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A missing file comes back as a negative descriptor for the callers to turn into nothing.
    // ENOTDIR counts as missing too: a parent in the path is a plain file, so the target cannot
    // exist.
    if (fd < 0 && errno != ENOENT && errno != ENOTDIR) fail("cannot open", path, errno);
    return FileDescriptor(fd);
}

void writeAll(int fd, std::string_view text, const std::filesystem::path& path) {
    while (!text.empty()) {
        // write() may take only part of the text: of 10 bytes it may accept 4, and the loop goes
        // on with the other 6. A call interrupted by a signal before writing anything is repeated.
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            fail("cannot write", path, errno);
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
}


// Feeds the file to `take` chunk by chunk until the end or until `take` says it has enough.
template <class Take>
void readChunks(int fd, const std::filesystem::path& path, Take take) {
    char buffer[65536];
    while (true) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            fail("cannot read", path, errno);
        }
        // Zero bytes means the end of the file and is tested first, so `take` is not called with
        // an empty chunk. The view points into `buffer` and is valid only during the call.
        if (got == 0 || !take(std::string_view(buffer, static_cast<size_t>(got)))) return;
    }
}
}  // namespace

std::optional<std::string> readWhole(const std::filesystem::path& path) {
    FileDescriptor fd = openForReading(path);
    if (fd.get() < 0) return std::nullopt;
    std::string text;
    // Always asks for more, so the loop runs to the end. An empty file gives an empty string,
    // which callers can tell from the nullopt of a missing one.
    readChunks(fd.get(), path, [&](std::string_view chunk) {
        text.append(chunk);
        return true;
    });
    return text;
}

std::optional<std::string> readFirstLine(const std::filesystem::path& path) {
    FileDescriptor fd = openForReading(path);
    if (fd.get() < 0) return std::nullopt;
    std::string text;
    readChunks(fd.get(), path, [&](std::string_view chunk) {
        size_t feed = chunk.find('\n');
        // Without a line feed `feed` is npos, so the whole chunk is added and reading goes on. For
        // "ab\r\ncd" this adds "ab\r" and stops.
        text.append(chunk.substr(0, feed));
        return feed == std::string_view::npos;
    });
    // Done after the last chunk, because the carriage return and its line feed may fall into
    // different chunks.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
}

void writeAtomic(const std::filesystem::path& path, std::string_view text, mode_t mode) {
    std::filesystem::path directory = path.parent_path();
    // A bare name such as "settings" has no parent path. The temp file must sit beside the target,
    // since rename() cannot cross file systems.
    if (directory.empty()) directory = ".";
    std::string temp = (directory / ("." + path.filename().string() + ".XXXXXX")).string();
    // mkostemp() replaces the six X's inside `temp` itself, so for "/d/settings" the string then
    // holds the real name, "/d/.settings." and six characters, used below for the rename and the
    // clean-up.
    FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) fail("cannot create a temporary file for", path, errno);
    try {
        // Set explicitly on the open file, so the umask has no part in the final mode.
        if (::fchmod(fd.get(), mode) != 0) fail("cannot set the mode of", path, errno);
        writeAll(fd.get(), text, path);
        // The data must reach the disk before the rename. Otherwise a power loss could leave the
        // new name pointing at a file whose contents were not written.
        if (::fsync(fd.get()) != 0) fail("cannot flush", path, errno);
        // Closed by hand because close() can still report a write error, which the destructor
        // would ignore. It is the last chance to keep the old file.
        if (::close(fd.release()) != 0) fail("cannot close", path, errno);
        if (::rename(temp.c_str(), path.c_str()) != 0) fail("cannot replace", path, errno);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    // The rename is durable only once the directory entry is on disk.
    FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The result is not checked: the new file is already in place, and an exception here would
    // wrongly tell the caller that the old one remains.
    if (dir.get() >= 0) ::fsync(dir.get());
}

void append(const std::filesystem::path& path, std::string_view text, mode_t mode) {
    // O_APPEND makes the system place each write at the current end of the file. `mode` matters
    // only when the file is created here, and the umask can narrow it.
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, mode));
    if (fd.get() < 0) fail("cannot open for appending", path, errno);
    writeAll(fd.get(), text, path);
    if (::fsync(fd.get()) != 0) fail("cannot flush", path, errno);
}

void makeDirectories(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path partial;
    for (const auto& part : path) {
        partial /= part;
        // For "/a/b" this tries "/", "/a" and "/a/b" in turn. Parents that exist give EEXIST and
        // keep their mode.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) fail("cannot create the directory", partial, errno);
    }
    // EEXIST is also what mkdir() gives when a plain file has the name, so the last step makes
    // sure a directory is really there.
    if (!std::filesystem::is_directory(path, error)) fail("not a directory:", path, ENOTDIR);
}

namespace {
bool isTempSuffix(std::string_view suffix) {
    return suffix.size() == 6 && std::all_of(suffix.begin(), suffix.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}
}  // namespace

std::vector<std::filesystem::path> removeInterruptedWrites(const std::filesystem::path& directory,
                                                           const std::vector<std::string>& names) {
    std::vector<std::filesystem::path> removed;
    std::error_code error;
    // With the error_code form, a directory that cannot be opened gives an empty walk and an empty
    // result instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const std::string file = entry.path().filename().string();
        const bool leftover = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
            const std::string prefix = "." + name + ".";
            // For "settings" the prefix ".settings." has 10 characters, so only names of 16 can
            // match. The exact length keeps longer names with the same beginning out of reach.
            return file.size() == prefix.size() + 6 && file.starts_with(prefix) &&
                   isTempSuffix(std::string_view(file).substr(prefix.size()));
        });
        std::error_code ignored;
        if (leftover && entry.is_regular_file(ignored) && std::filesystem::remove(entry.path(), ignored))
            removed.push_back(entry.path());
    }
    return removed;
}

}  // namespace engine::disk
