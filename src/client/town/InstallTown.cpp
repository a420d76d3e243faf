/*
 * Connects the town to the rest of the client: it registers how a town is made, which menu each
 * building gets and which server answers are handled, and offers the town to other parts through
 * the Town port. The port holds no town of its own but looks up farmManager at each call, so it
 * goes on working when the town is made anew. With no town present, its calls do nothing or return
 * an empty result.
 */
#include "client/player/GameIds.h"
#include "client/town/InstallTown.h"

#include "client/Globals.h"
#include "client/Services.h"
#include "client/buildings/BuildingMenuClass.h"
#include "client/buildings/BuildingMenuName.h"
#include "client/ports/Town.h"
#include "client/shell/Guard.h"
#include "client/town/BuildingAllianceHouseMenuClass.h"
#include "client/town/BuildingBellMenu.h"
#include "client/town/BuildingCastleMenuClass.h"
#include "client/town/ConstructionAnswers.h"
#include "client/town/BuildingClass.h"
#include "client/town/FarmClass.h"
#include "client/uikit/ScreenMakers.h"
#include "engine/records/Records.h"

namespace client {

namespace records = engine::records;

namespace {

// The town as the hud reaches it; it acts on the current `farmManager`.
class TownPort final : public Town {
public:
    std::shared_ptr<RootClass> create() override { return FarmClass::create(); }
    engine::Handle<engine::Group> farmGroup(RootClass& town) override {
        // A screen of another type yields an empty handle.
        auto* farm = dynamic_cast<FarmClass*>(&town);
        return farm ? farm->farmGroup : engine::Handle<engine::Group>{};
    }
    void checkBuildingUpdateAnchors() override {
        if (auto* farm = current()) farm->checkBuildingUpdateAnchors();
    }
    void updateAnchorsForHospital() override {
        if (auto* farm = current()) farm->updateAnchorsForHospital();
    }
    void takeDrag(const engine::TouchEvent& event) override {
        auto* farm = current();
        if (!farm) return;
        // A drag already under way on another control is passed on as if it began here. touch()
        // then takes the finger's present position as the start, so the town does not jump, and
        // gives the focus to slideGroup.
        engine::TouchEvent began = event;
        began.phase = engine::TouchPhase::began;
        began.target = farm->slideGroup.get();
        farm->touch(began);
    }

    void showBuildingQuestsHelperArrow() override {
        if (auto* farm = current()) farm->showBuildingQuestsHelperArrow();
    }
    void showBuildingMenu(const std::string& buildingId) override {
        auto* farm = current();
        if (!farm) return;
        // An id with no place in the town is ignored.
        if (auto place = farm->buildings.find(buildingId); place != farm->buildings.end()) place->second->showBuildingMenu();
    }
    std::optional<SlideFrame> slideFrame() override {
        auto* farm = current();
        // Nullopt tells the caller that there is no town to measure, which zero sizes would not.
        if (!farm || !farm->slideGroup) return std::nullopt;
        return SlideFrame{farm->farmBgWidth, farm->farmBgHeight, farm->maxWidth, farm->maxHeight};
    }
    void slideTo(double x, double y, int64_t ms, std::function<void()> done) override {
        auto* farm = current();
        if (!farm || !farm->slideGroup) return;
        engine::TransitionOptions options;
        options.timeMs = ms;
        options.onComplete = farm->bound([done = std::move(done)] {
            if (done) done();
        });
        farm->transition(farm->slideGroup.lock(), {{engine::TweenProperty::X, x}, {engine::TweenProperty::Y, y}}, std::move(options));
        // The layers get the same duration and the slide target times their speed, so they arrive
        // together with the town: x -600 at speed 0.5 sends a layer to -300. Only the slide
        // group's transition reports done, so it is called once and not three times.
        for (FarmClass::Layer* layer : {&farm->flyIslands, &farm->backBg}) {
            if (!layer->image) continue;
            engine::TransitionOptions follow;
            follow.timeMs = ms;
            farm->transition(layer->image.lock(),
                             {{engine::TweenProperty::X, x * layer->speed}, {engine::TweenProperty::Y, y * layer->speed}}, follow);
        }
    }

private:
    // Null both when there is no town and when farmManager holds something else.
    static FarmClass* current() { return dynamic_cast<FarmClass*>(farmManager.get()); }
};

}  // namespace

void installTown() {
    Services& installed = services();
    // Only the recipe is stored here; the town is made when the session reaches this step.
    installed.sessionSteps.set(SessionStep::makeTown, [] { farmManager = FarmClass::create(); });
    // Every building's menu that no folder claimed by its id.
    screenMakers().addBuildingMenus([](const std::string& key) { return makeBuildingMenu(key); });
    installed.answers.add(registerConstructionAnswers);
    installed.adopt<Town>(std::make_shared<TownPort>());
}

// Single ids are tested before the resource group, and whatever is left gets the general menu. A
// building that needs its own menu must therefore be tested above the last line.
std::shared_ptr<ScreenClass> makeBuildingMenu(const std::string& id) {
    if (id == ids::building::castle) return BuildingCastleMenuClass::create();
    if (id == ids::building::allianceHouse) return BuildingAllianceHouseMenuClass::create();
    if (id == ids::building::bell) return BuildingBellMenu::create();
    if (isResourceBuilding(id)) return BuildingResourcesMenuClass::create(id);
    return BuildingMenuClass::create(id);
}

// Makes a menu for each building in DATA, keyed by menu name, not by id. A menu that could not be
// made is left out, so a lookup finds no entry instead of a null one.
std::map<std::string, std::shared_ptr<ScreenClass>> makeBuildingMenus() {
    std::map<std::string, std::shared_ptr<ScreenClass>> menus;
    for (const auto& [id, building] : records::asMap(records::at(DATA, "buildings")).items())
        if (auto menu = makeBuildingMenu(id)) menus[buildingMenuName(id)] = menu;
    return menus;
}

}  // namespace client
