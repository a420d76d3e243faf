#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class EventLoop;

// The application's files: the documents directory (read and written; plain file names such as
// "settings" only) and the resource directory (read only; relative paths such as
// "sounds/sounds/notification.mp3").
// A missing file reads as nothing. A name that would leave its directory ("..", "/x", "a/b" in the
// documents) throws std::invalid_argument; an I/O failure throws std::runtime_error naming the file.
class Files {
public:
    virtual ~Files() = default;

    // --- documents ------------------------------------------------------------------------------
    virtual std::optional<std::string> readFile(std::string_view name) = 0;
    // The text up to the first line feed (a carriage return before it is dropped).
    virtual std::optional<std::string> readFirstLine(std::string_view name);
    // Replaces the file whole: a crash or a failure at any point leaves the old file or the new
    // one, never a mix.
    virtual void writeFileAtomic(std::string_view name, std::string_view text) = 0;
    // The same replacement without holding up the loop: `produce` makes the text and the file is
    // written away from the loop's thread where the implementation can (`produce` must touch nothing
    // the loop changes meanwhile), then `done` runs on `loop` with nothing, or with why it failed.
    // Writes complete, and report, in the order they were asked for. This default does both on the
    // loop at its next turn.
    using WriteDone = std::function<void(std::optional<std::string> failure)>;
    virtual void writeFileAtomicLater(EventLoop& loop, std::string name, std::function<std::string()> produce,
                                      WriteDone done);
    // Appends `line` and a line feed; a line holding a line feed is refused.
    virtual void appendLine(std::string_view name, std::string_view line) = 0;
    virtual bool exists(std::string_view name) = 0;
    // True when a file was removed.
    virtual bool remove(std::string_view name) = 0;

    // --- resources ------------------------------------------------------------------------------
    virtual std::optional<std::string> readResource(std::string_view path) = 0;
    std::optional<std::string> readResourceFirstLine(std::string_view path);
    // Where a resource lives, for loaders that take a path (images, sounds); the file may not exist.
    virtual std::filesystem::path resourcePath(std::string_view path) const = 0;

    virtual std::filesystem::path documentsDirectory() const = 0;
    virtual std::filesystem::path resourceDirectory() const = 0;

    // A single file name: not empty, not "." or "..", no separator, no NUL.
    static bool isPlainName(std::string_view name);
    // A relative path of plain names joined by "/".
    static bool isResourcePath(std::string_view path);
    static void requirePlainName(std::string_view name);
    static void requireResourcePath(std::string_view path);
    static std::string firstLine(std::string_view text);
    static void requireSingleLine(std::string_view line);
};

}  // namespace engine
