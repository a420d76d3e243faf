#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/assets/ImageSource.h"

namespace engine {

// Reads assets by path inside the resource directory only. A path that is absolute, climbs with
// "..", or otherwise leaves the directory is refused and reported, never thrown into the UI.
//
// Natural image sizes come from the image file, else from the size manifest
// "asset-sizes.json" in the resource directory, else the default size:
//   {"images/buttons/1.png": [120, 48], "images/map/cell.png": [256, 128]}
// A third entry "overlay" marks art that is mostly see-through over what lies under it (clouds,
// shadows, halos, glows), so its placeholder lets that show: "images/farm/clouds.png": [1024, 512, "overlay"].
class Assets {
public:
    using RefusalReporter = std::function<void(const std::string& path, const std::string& reason)>;
    static constexpr int kDefaultImageSize = 64;
    static constexpr const char* kManifestName = "asset-sizes.json";

    explicit Assets(std::filesystem::path resourceDir, RefusalReporter onRefused = {});

    const std::filesystem::path& resourceDir() const { return root_; }
    void setRefusalReporter(RefusalReporter onRefused) { onRefused_ = std::move(onRefused); }

    // The file inside the resource directory, or nothing (reported) when the path leaves it.
    std::optional<std::filesystem::path> resolve(const std::string& relativePath) const;
    bool exists(const std::string& relativePath) const;

    // Never fails: a missing or refused image is a placeholder of its natural size.
    ImageSource image(const std::string& relativePath) const;

    // The size the manifest gives, if any (also used when the file exists but cannot be read).
    std::optional<std::pair<int, int>> manifestSize(const std::string& relativePath) const;

private:
    void loadManifest();

    std::filesystem::path root_;
    RefusalReporter onRefused_;
    std::map<std::string, std::pair<int, int>> manifest_;
    std::set<std::string> overlays_;
    mutable std::map<std::string, ImageSource> cache_;
};

}  // namespace engine
