#pragma once
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/uikit/GameDesignClass.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"

namespace client {

// The card of one catalog item inside a list: name, picture, description, an optional countdown and
// chest contents, the owned count, an optional alliance count, a price and one visible action button
// (apply, buy, buy and apply, or free) with an optional count button. Its owner passes the texts,
// counts and listeners, chooses the button and the price, and later changes them through the card.
class ItemDivClass : public GameDesignClass {
public:
    struct TimerData {
        std::string desc = " ";
        double time = 0;  // seconds left
    };
    struct Options {
        std::string itemImagePath;
        std::string itemName = " ";
        std::string itemDesc = " ";
        double count = 0;
        double allianceCount = 0;
        nlohmann::json filling;  // a chest's contents by kind; kind "2" is listed
        std::optional<TimerData> auxiliaryTimerData;
        TouchCallback applyListner, buyAndApplyListner, buyListner, countListner;
    };
    static std::shared_ptr<ItemDivClass> create(Options options);

    void createCountButton();
    void changeCountTitle(double n);
    void createPriceGroup(const std::string& price, const std::string& type = "gold");
    void createAllianceCountTitle();
    void changeAllianceCountTitle(double n);
    void createFreeButton();
    // "apply", "buy", "buyAndApply" or "free"; any other name, or none, leaves no action button.
    void showButton(const std::string& name = {});
    void enableButton(const std::string& buttonName, bool state);

    // The card's root group: its owner inserts and places it (centred on x = 0).
    engine::Handle<engine::Group> group() const { return interface ? interface->group : engine::Handle<engine::Group>(); }
    double height() const { return height_; }
    // The button shown now ("" for none).
    std::string shownButton() const;

    double count = 0;
    double allianceCount = 0;
    engine::Handle<KitButton> applyButton, buyButton, buyAndApplyButton, freeButton, countButton;
    engine::Handle<engine::Text> countTitle, allianceCountTitle;
    engine::Handle<engine::Text> auxiliaryTimerTitle, auxiliaryTimerDescTitle;
    engine::Handle<engine::Group> itemsListGroup;
    // The seconds the countdown shows; the owner may set them, the next tick shows them.
    double auxiliaryTime = 0;

private:
    void build();
    void buildCountdown(double& y, double left, double width);
    void buildContents(double& y, double left, double width);
    void tick();
    engine::Handle<KitButton> actionButton(int frame, const std::string& label, bool darkLabel, double labelShift,
                                           double fontSize, const TouchCallback& listener);

    Options options_;
    engine::Handle<engine::Group> panel_;
    double height_ = 0, rowY_ = 0;
    int64_t lastTickSeconds_ = 0;
    bool priced_ = false;
};

}  // namespace client
