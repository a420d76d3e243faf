#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/popups/PopupClass.h"
#include "client/uikit/GameDesignClass.h"

namespace client {

class UserClass;
class UserPowerMenuClass;

// The window's root group in display layer 3; it owns the window, so a window nobody keeps lives as
// long as its display objects.
class UserPowerMenuRootGroup : public engine::Group {
public:
    std::shared_ptr<UserPowerMenuClass> window;
};

// One player's statistics over the whole screen, in the popups' layer: avatar, alliance tag and name,
// castle level, power, kills and loyalty, then a scrolling list of the power by source, the places
// in the ratings, the combat results, the resources given to the alliance and its speed-up helps.
//
// Made anew for every opening and removed by its buttons. Without a profile it shows the live
// player record (the values follow the game while it is open); with one it shows that profile as
// the server sent it. The own player gets the talants line and the alliance button, another player
// the message and coordinates buttons.
//
//   UserPowerMenuClass::create(nullptr);    // the header's power button
//   UserPowerMenuClass::create(&p);         // the answer with another player's profile
//
// Value texts are kept by name ("powerValue", "armyValue", "ratingspowerValue", "woodValue", …),
// each also the display object's name, and the per-frame refresh finds them there.
class UserPowerMenuClass : public GameDesignClass, public std::enable_shared_from_this<UserPowerMenuClass> {
public:
    // `new`: builds and shows the window; nothing after a reported failure.
    static std::shared_ptr<UserPowerMenuClass> create(const nlohmann::json* profile = nullptr);

    // --- layout, fixed at creation ----------------------------------------------------------------
    double width = 0, bgAlpha = 0.4;
    double borderScale = 0;  // the frame's corner pieces
    double blockIndent = 0;  // after each block
    double closeX = 0, closeY = 0;
    double contentHeight = 0;  // the running height while the blocks are laid out
    bool ownPlayer = false;

    // The shown record: the player record's fields while it exists (own window without a profile),
    // else the profile; nullptr once neither is there.
    const nlohmann::json* shownRecord() const;
    // The army, buildings, quests or researches part of the power; 0 for any other kind.
    double getPowerBlockValues(const std::string& kind) const;
    // Each frame the loop's change serial moved (or the record is another): counters, the power
    // rows and the rating places again from the record.
    void enterFrame();
    void remove() override;
    bool isOpen() const { return !isRemoved(); }

    // The frame pieces, `body`, `mainTitle` and `closeButton`.
    PopupParts ui;
    engine::Handle<PopupBody> body() const { return ui.body; }
    engine::Handle<engine::Group> menuGroup;
    engine::Handle<engine::Rect> firstLine;
    engine::Handle<engine::DisplayObject> avatarBg, avatar;
    engine::Handle<KitButton> allianceButton, mailButton, CoordinatsButton;
    engine::Handle<ScrollView> scroll;
    std::map<std::string, engine::Handle<engine::Text>> titles, values;
    std::map<std::string, engine::Handle<engine::Group>> blocks;  // by block key

private:
    void construct(const nlohmann::json* profile);
    const nlohmann::json& requireRecord() const;
    void fillBody();
    void createHeader();
    void createPowerBlock();
    void createRatingsBlock();
    void createCombatStatsBlock();
    void createResourceHelpBlock();
    void createVariousBlock();
    void changeHeight();

    // One header line (title, then its value right after it) at `y`; gives the line's height.
    double headerLine(const std::string& name, double x, double y, const std::string& title, const std::string& value);
    engine::Handle<KitButton> headerButton(const char* name, double x, double y, const std::string& label, int frame,
                                           bool blackLabel, std::function<void()> action);
    // Adds a row {name, title, value} under the previous one.
    using AddRow = std::function<void(const std::string& name, const std::string& title, double value)>;
    void createBlock(const std::string& key, const std::function<void(const AddRow&)>& fill);
    void setValue(const std::string& name, double value);
    void leave(std::function<void()> then);
    void goToCastle(const nlohmann::json& x, const nlohmann::json& y);

    std::weak_ptr<UserClass> user_;               // the own window's live record
    std::optional<nlohmann::json> profile_;        // another player's frozen record
    double headerBottom_ = 0;
    std::optional<engine::ListenerId> frameListener_;
    const nlohmann::json* refreshedRecord_ = nullptr;
    uint64_t refreshedSerial_ = 0;
};

}  // namespace client
