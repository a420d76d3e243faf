#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/BuiltInAssets.h"
#include "engine/display/Container.h"
#include "engine/display/FontLibrary.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/ImageSheet.h"
#include "engine/display/Line.h"
#include "engine/display/Polygon.h"
#include "engine/display/Rect.h"
#include "engine/display/RoundedRect.h"
#include "engine/display/Sprite.h"
#include "engine/display/Text.h"
#include "engine/loop/EventLoop.h"

namespace engine {

class Input;

struct StageSettings {
    double width = 640;   // content units
    double height = 960;
    std::filesystem::path resourceDir = builtInAssetsDirectory();
    // Absent: read from "font-mapping.json" in the resource directory (DejaVu Sans without it).
    std::optional<FontMapping> fonts;
    Assets::RefusalReporter onAssetRefused;
};

// The root of what is drawn and touched: owns the root group, the assets and fonts the builders
// read, and the input router. Renderers walk root() in paint order.
class Stage {
public:
    static constexpr const char* kFontMappingName = "font-mapping.json";

    Stage(EventLoop& loop, StageSettings settings = {});
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    EventLoop& loop() const { return loop_; }
    double width() const { return settings_.width; }
    double height() const { return settings_.height; }
    Group& root() const { return *root_; }
    Handle<Group> rootHandle() const { return Handle<Group>(root_); }
    Assets& assets() { return assets_; }
    const std::shared_ptr<FontLibrary>& fonts() const { return fonts_; }
    Input& input() { return *input_; }

    // --- builders: each inserts into `parent` (the root when nullptr) on top ----------------------
    Handle<Group> newGroup(Group* parent = nullptr);
    Handle<Container> newContainer(Group* parent, double width, double height);
    Handle<Rect> newRect(Group* parent, double width, double height);
    Handle<RoundedRect> newRoundedRect(Group* parent, double width, double height, double cornerRadius);
    Handle<Polygon> newPolygon(Group* parent, std::vector<Point> vertices);
    Handle<Line> newLine(Group* parent, double x1, double y1, double x2, double y2);
    // A picture by its path in the resource directory; a missing file gives a placeholder.
    Handle<Image> newImage(Group* parent, const std::string& path);
    // The same, stretched to width × height.
    Handle<Image> newImageRect(Group* parent, const std::string& path, double width, double height);
    Handle<Image> newImage(Group* parent, const std::shared_ptr<ImageSheet>& sheet, int frame);
    Handle<Sprite> newSprite(Group* parent, const std::shared_ptr<ImageSheet>& sheet,
                             std::vector<SpriteSequence> sequences);
    Handle<Text> newText(Group* parent, TextOptions options);

    std::shared_ptr<ImageSheet> newImageSheet(const std::string& path, int frameWidth, int frameHeight, int numFrames);
    std::shared_ptr<ImageSheet> newImageSheet(const std::string& path, std::vector<SheetFrame> frames);

    // Every object in paint order (the root first), for walks in tests and tools.
    std::vector<std::shared_ptr<DisplayObject>> allObjects() const;

private:
    friend class DisplayObject;
    template <class T>
    Handle<T> place(Group* parent, std::shared_ptr<T> node);
    // Called while an object is removed: its transitions and touch focus go with it.
    void forget(DisplayObject& node);

    EventLoop& loop_;
    StageSettings settings_;
    Assets assets_;
    std::shared_ptr<FontLibrary> fonts_;
    std::shared_ptr<Group> root_;
    std::unique_ptr<Input> input_;
};

}  // namespace engine
