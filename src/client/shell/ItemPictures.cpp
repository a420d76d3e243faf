/*
 * Checks each name or path segment against one character rule before it becomes part of a picture
 * path; a refusal is an empty optional, or the folder's placeholder together with a report.
 */
#include "client/shell/ItemPictures.h"

#include <algorithm>

#include "client/shell/Guard.h"

namespace client::pictures {

namespace {

bool plainName(const std::string& name) {
    return !name.empty() && name.size() <= 64 && name.find("..") == std::string::npos &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '.';
           });
}

}  // namespace

std::optional<std::string> inFolder(const std::string& folder, const std::string& name) {
    if (!plainName(name)) return std::nullopt;
    return folder + name + ".png";
}

std::optional<std::string> wholePath(const std::string& path) {
    const std::string root = "images/", suffix = ".png";
    if (path.size() <= root.size() + suffix.size() || path.compare(0, root.size(), root) != 0 ||
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    // Each segment must pass on its own: "images/a/b.png" tests "a" and "b.png", while
    // "images/a//b.png" fails on the empty one.
    size_t start = root.size();
    while (start < path.size()) {
        // After the last slash find gives npos, which min turns into the path's end; start then
        // steps past it and the loop stops.
        const size_t end = std::min(path.find('/', start), path.size());
        if (!plainName(path.substr(start, end - start))) return std::nullopt;
        start = end + 1;
    }
    return path;
}

std::string inFolderOrPlaceholder(const char* label, const std::string& folder, const std::string& name) {
    if (auto path = inFolder(folder, name)) return *path;
    // The name stays out of the text, so refusals under one label count as one repeated failure in
    // the log.
    reportError(label, "a picture name from the server was refused");
    return folder + "placeholder.png";
}

}  // namespace client::pictures
