#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "client/uikit/GameDesignClass.h"

namespace client {

// The equipment tile: one cloth, material or crystal drawn as a square whose group has its origin at
// the top-left corner. Bottom to top: the quality level's frame, the thing's picture and a transparent
// halo that marks the selected tile; then the optional marks (a lock, a worn tick, a level box, a
// count box). The touch listener sits on the group and takes every phase.
//
//   auto tile = ItemsClass::create({.clothId = "12", .level = "3",
//                                   .listnerFunction = ItemsClass::listListener(watch(), scroll, select)});
//   tile->createCloth();
//   tile->createHeroLevelMark(USER->fields["hero"]["heroLevel"]);
//   list->insert(tile->interface->group);
//
// Pictures named from server values stay inside their folders: a refused name draws the folder's
// placeholder and is reported.
class ItemsClass : public GameDesignClass {
public:
    using Listener = std::function<bool(const engine::TouchEvent&)>;
    struct Options {
        std::string clothId = "1";  // a key of the clothes, the materials or the crystals of DATA
        std::string level = "1";    // the quality level, 0 for a cloth that is only a recipe
        Listener listnerFunction;   // the tile's own `listner` when absent
        std::optional<double> scale;  // the tile's side; CONSTANT's clothScale when absent
        std::string scaleType = "x";  // "x": the picture's width is `scale`, "y": its height
    };
    static std::shared_ptr<ItemsClass> create(Options options);

    // A tile in a fixed place: began or moved takes the focus, ended releases it, clicks and `open`s.
    static Listener slotListener(engine::LifeToken::Watch alive, std::function<void()> open);
    // A tile in a scroll view: as a fixed one, but a drag of more than 10 units goes to the list.
    static Listener listListener(engine::LifeToken::Watch alive, engine::Handle<ScrollView> scroll,
                                 std::function<void()> select);

    void createCloth();
    void createMaterial();
    void createCrystal();
    void onOreol();
    void offOreol();
    void isVisibleHeroCapturedBlock(bool captured);
    void createLock();
    void createWearMark();
    // The cloth's `heroLevel` + "lv", red while the king's `heroLevel` is below it.
    void createHeroLevelMark(const nlohmann::json& heroLevel);
    void createCountMark(const nlohmann::json& value);
    void createLevelMark(const nlohmann::json& value);
    // Tints the frame, the picture and the worn tick; the halo, the lock and the boxes keep their colours.
    void setFillColor(double r, double g, double b);
    // The default touch listener.
    bool listner(const engine::TouchEvent& event);

    std::string level, clothId, scaleType;
    double scale = 0;
    int count = 0;
    Listener listnerFunction;

    engine::Handle<engine::Image> backGroundImage, clothImage, oreolImage, lockImage, wearMarkImage;
    engine::Handle<engine::Rect> HeroLevelMarkBackground, CountMarkBackground;
    engine::Handle<engine::Text> HeroLevelMarkTitle, CountMarkBackgroundTitle;

private:
    ItemsClass() = default;
    void draw(const char* label, const std::string& folder, const nlohmann::json& kinds);
    // A white half-transparent box, 0.4 by 0.2 of the side, centred at (x, y) of the side, with its text.
    void markBox(engine::Handle<engine::Rect>& box, engine::Handle<engine::Text>& title, double x, double y,
                 const std::string& text);
};

}  // namespace client
