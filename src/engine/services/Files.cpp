/*
 * Supplies what implementations of Files share: default versions of some operations, built on the
 * virtual ones, and the checks on names, paths and lines. The is... functions only answer, while
 * the require... functions throw std::invalid_argument.
 */
#include "engine/services/Files.h"

#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/loop/EventLoop.h"

namespace engine {

std::optional<std::string> Files::readFirstLine(std::string_view name) {
    // Reads the whole file to return one line; an implementation that can stop early overrides
    // this.
    auto text = readFile(name);
    if (!text) return std::nullopt;
    return firstLine(*text);
}

void Files::writeFileAtomicLater(EventLoop& loop, std::string name, std::function<std::string()> produce,
                                 WriteDone done) {
    // The callback uses `this`, so the object must still exist when the turn comes. `name` and the
    // functions are moved in, and the caller need not keep them.
    loop.after(0, [this, name = std::move(name), produce = std::move(produce), done = std::move(done)] {
        std::optional<std::string> failure;
        try {
            // An exception from `produce` is caught along with one from the write, and both reach
            // `done` as text. `done` is called outside the try block, so its own exceptions are
            // not mistaken for a failed write.
            writeFileAtomic(name, produce());
        } catch (const std::exception& error) {
            failure = error.what();
        }
        if (done) done(std::move(failure));
    });
}

std::optional<std::string> Files::readResourceFirstLine(std::string_view path) {
    auto text = readResource(path);
    if (!text) return std::nullopt;
    return firstLine(*text);
}

bool Files::isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 is given because the set contains a NUL, where a plain string literal would
    // end. The backslash is refused along with the slash.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool Files::isResourcePath(std::string_view path) {
    if (path.empty()) return false;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        // For "sounds/a.mp3" the parts are "sounds" and "a.mp3", and both pass. "/x", "a//b" and
        // "a/" each produce an empty part and are refused, as is any path with a ".." part.
        std::string_view part = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (!isPlainName(part)) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

// The refused name is not echoed: it may come from the server, and the caller knows what it passed.
void Files::requirePlainName(std::string_view name) {
    if (!isPlainName(name)) throw std::invalid_argument("refused a document name that is not a plain file name");
}

void Files::requireResourcePath(std::string_view path) {
    if (!isResourcePath(path)) {
        throw std::invalid_argument("refused a resource path that leaves the resource directory");
    }
}

// "ab\r\ncd" gives "ab". Without a line feed, find() returns npos and the whole text is the line;
// one carriage return at its end is dropped either way.
std::string Files::firstLine(std::string_view text) {
    std::string_view line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return std::string(line);
}

// Only the line feed is refused. A carriage return passes, though firstLine() would drop one at
// the end of the line.
void Files::requireSingleLine(std::string_view line) {
    if (line.find('\n') != std::string_view::npos) throw std::invalid_argument("an appended line holds a line feed");
}

}  // namespace engine
