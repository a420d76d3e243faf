/*
 * Maps relative asset paths to files under one root and describes images for the display tree. The
 * constructor fixes the root and reads the size manifest. After that image() goes through
 * resolve(), which rests on a table of lookups shared by the whole process, and takes the size
 * from the file, then the manifest, then the default. Neither that table nor the image cache takes
 * a lock.
 */
#include "engine/assets/Assets.h"

#include <SDL_image.h>
#include <fmt/core.h>

#include <fstream>
#include <unordered_map>
#include <nlohmann/json.hpp>

namespace engine {

namespace fs = std::filesystem;

Assets::Assets(fs::path resourceDir, RefusalReporter onRefused) : onRefused_(std::move(onRefused)) {
    // The root is made canonical because lookUp compares canonical paths with it: a symbolic link
    // left in the root would make files inside it seem to lie outside.
    std::error_code error;
    root_ = fs::weakly_canonical(fs::absolute(resourceDir, error), error);
    if (error) root_ = resourceDir.lexically_normal();
    loadManifest();
}

void Assets::loadManifest() {
    std::ifstream in(root_ / kManifestName);
    if (!in) return;
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // leaves by the same exit as valid JSON of another type.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) {
        fmt::print(stderr, "Assets: {} is not a JSON object; no sizes taken from it\n", kManifestName);
        return;
    }
    for (const auto& [path, size] : json.items()) {
        // A malformed entry is skipped alone and the rest still count.
        if (!size.is_array() || size.size() < 2 || size.size() > 3 || !size[0].is_number() || !size[1].is_number())
            continue;
        // Keys are normalised here as they are in manifestSize and image, so "images/./a.png" and
        // "images/a.png" meet in one entry.
        const std::string key = fs::path(path).lexically_normal().generic_string();
        manifest_[key] = {size[0].get<int>(), size[1].get<int>()};
        if (size.size() == 3 && size[2] == "overlay") overlays_.insert(key);
    }
}

namespace {
// A path's file, or why it was refused.
struct Resolved {
    std::optional<fs::path> file;
    const char* refusal = nullptr;
};

Resolved lookUp(const fs::path& root, const std::string& relativePath) {
    if (relativePath.empty()) return {std::nullopt, "empty path"};
    const fs::path asked(relativePath);
    if (asked.has_root_path()) return {std::nullopt, "absolute path"};
    // Checked on the path as written, so "a/../b.png" is refused although it would end up inside.
    for (const auto& part : asked)
        if (part == "..") return {std::nullopt, "path climbs out with \"..\""};
    // Also follows symbolic links: what they point to must lie inside the directory too.
    std::error_code error;
    const fs::path full = fs::weakly_canonical(root / asked, error);
    if (error) return {std::nullopt, "path cannot be resolved"};
    const fs::path inside = full.lexically_relative(root);
    // With root /res, /res/a.png becomes "a.png" and passes, while /other/a.png becomes
    // "../other/a.png" and is refused. A plain "." is the directory itself.
    if (inside.empty() || *inside.begin() == ".." || inside == ".") return {std::nullopt, "path leaves the resource directory"};
    return {full, nullptr};
}

// Each path of a resource directory is looked up on the disk once: the directory does not change
// while the client runs, and a list that fills asks about the pictures of all its rows. Keyed by the
// directory and the path (the stage's thread alone asks).
const Resolved& resolvedOnce(const fs::path& root, const std::string& relativePath) {
    static std::unordered_map<std::string, Resolved> resolved;
    static std::string key;
    // The zero byte keeps the two parts apart: root "a" with path "bc" must not share a key with
    // root "ab" and path "c".
    key.assign(root.native()).push_back('\0');
    key.append(relativePath);
    auto found = resolved.find(key);
    if (found == resolved.end()) found = resolved.emplace(key, lookUp(root, relativePath)).first;
    // The reference stays valid as the table grows, since rehashing an unordered_map does not move
    // its elements and nothing here erases them.
    return found->second;
}
}  // namespace

std::optional<fs::path> Assets::resolve(const std::string& relativePath) const {
    // The lookup is remembered but the report is not, so each call for a refused path reports it
    // again.
    const Resolved& resolved = resolvedOnce(root_, relativePath);
    if (resolved.refusal) {
        if (onRefused_)
            onRefused_(relativePath, resolved.refusal);
        else
            fmt::print(stderr, "Assets: refused \"{}\": {}\n", relativePath, resolved.refusal);
    }
    return resolved.file;
}

bool Assets::exists(const std::string& relativePath) const {
    const auto file = resolve(relativePath);
    std::error_code error;
    return file && fs::is_regular_file(*file, error);
}

std::optional<std::pair<int, int>> Assets::manifestSize(const std::string& relativePath) const {
    auto it = manifest_.find(fs::path(relativePath).lexically_normal().generic_string());
    if (it == manifest_.end()) return std::nullopt;
    return it->second;
}

ImageSource Assets::image(const std::string& relativePath) const {
    // Keyed by the path as written. Placeholders are cached too, so a picture that appears on disk
    // later is not picked up by this object.
    if (auto it = cache_.find(relativePath); it != cache_.end()) return it->second;
    ImageSource source;
    source.path = relativePath;
    source.overlay = overlays_.count(fs::path(relativePath).lexically_normal().generic_string()) > 0;
    source.width = source.height = kDefaultImageSize;
    if (const auto file = resolve(relativePath)) {
        std::error_code error;
        if (fs::is_regular_file(*file, error)) {
            // The picture is decoded only to learn its size and that it can be read; the pixels
            // are freed at once.
            if (SDL_Surface* surface = IMG_Load(file->c_str())) {
                source.file = *file;
                source.width = surface->w;
                source.height = surface->h;
                source.placeholder = false;
                SDL_FreeSurface(surface);
            }
        }
        if (source.placeholder)
            if (const auto size = manifestSize(relativePath)) std::tie(source.width, source.height) = *size;
    }
    cache_[relativePath] = source;
    return source;
}

}  // namespace engine
