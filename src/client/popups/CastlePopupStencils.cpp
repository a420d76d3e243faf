// The world map's castle popup ("ci") with its scouting ("cisp") and captives ("kic") popups. The
// castle popup offers what fits the owner: the way home for the player's own castle, profile and help
// for an ally, profile, scouting, attacks and an invitation for anyone else.
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/player/GameIds.h"
#include "client/ports/AllianceTopics.h"
#include "client/ports/Topics.h"
#include "client/popups/CellPopupPieces.h"
#include "client/popups/PopupStencilTable.h"
#include "client/popups/PopupStencils.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/WorldMap.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/ScreenMeasures.h"
#include "engine/records/Records.h"

namespace client {
namespace {

using engine::records::at;
using engine::records::idText;
using engine::records::isSet;
using engine::records::number;

// How long the loading screen stands before the switch from map to castle begins: half a second.
constexpr int64_t kViewSwitchDelayMs = 500;

// Closes the castle popup of the cell (x, y) through the map, when the map is shown.
void closeCastlePopupOnMap(const nlohmann::json& data) {
    // The map finds a cell by its coordinates joined with a dot: x 12 and y 7 become "12.7". With
    // the map hidden, or no cell under that key, nothing is closed.
    if (!services().port<WorldMap>().shown()) return;
    const auto cellId = services().port<WorldMap>().allCellsByCoordinat(idText(data.value("x", nlohmann::json())) + "." +
                                                                 idText(data.value("y", nlohmann::json())));
    if (cellId) services().port<WorldMap>().closeCellInfoPopup(*cellId);
}

// title is a text key, stencil a name from registerCastlePopupStencils. data is shared, not
// copied: the scouting popup works on the very object the castle popup holds.
void openPopupWith(const std::string& title, const std::string& stencil, std::shared_ptr<nlohmann::json> data) {
    PopupOptions options;
    options.mainTitle = translate(title);
    options.stencil = stencil;
    options.data = std::move(data);
    PopupClass::create(std::move(options));
}

void notePopup(const char* question) {
    services().port<Popups>().openPopup(translate("note"), "", {{"question", translate(question)}}, {});
}

// Lays the buttons out downward from contentY. top is the place of the next row and grows by step:
// a button height of 80 and an indent of 10 put rows 90 apart. Handlers take owner and myAlliance
// by value but popup by reference, so the popup must outlive its buttons.
void createCastleInfoButtons(PopupClass& popup) {
    auto& info = cell::info(popup);
    const nlohmann::json owner = info.value("userId", nlohmann::json());
    const double step = kit::constants().standartButtonHeight + popup.interlineIndent;
    double top = popup.contentY + popup.interlineIndent;
    const double centre = popup.width / 2;
    auto profile = [owner] { cell::send("getUserProfile", {{"profileUserId", owner}}); };
    const std::string myAlliance = idText(at(cell::userField("alliance"), "allianceId"));
    const bool comrade = cell::checkComrade(info.value("allianceId", nlohmann::json()));

    // Tested before comrade, because the player's own castle carries the player's own alliance id
    // and could pass for an ally's.
    if (idText(owner) == cell::userIdText()) {
        cell::button(popup, cell::Width::wide, "toCastle", centre, top, true, false, [&popup] {
            // The loading screen goes up first and the switch waits for the timer. The popup is
            // closed last, as the timer running this code is its own.
            if (L) L->loading(true);
            popup.startTimer(kViewSwitchDelayMs, [&popup] {
                services().port<Navigation>().toCastleFromMap();
                popup.close();
            });
        });
        top += step;
    } else if (comrade) {
        cell::button(popup, cell::Width::wide, "profile", centre, top, true, true, profile);
        top += step;
        cell::button(popup, cell::Width::small, "allianceHelpResource", cell::leftX(popup), top, false, true, [owner] {
            // openMenu has to come first, since the help interface is made on the menu shown after
            // it. If that menu does not offer AllianceMenuTopic, nothing more happens.
            services().port<Navigation>().openMenu("allianceMenu", nlohmann::json::object());
            if (auto* alliance = offered<AllianceMenuTopic>(services().port<Navigation>().shownMenu()))
                alliance->createAllianceHelpResourceInterface({{"helpUserId", owner}});
        });
        cell::button(popup, cell::Width::small, "allianceHelpUnits", cell::rightX(popup), top, false, true,
                     [owner, myAlliance] {
                         cell::send("getAllianceMemberAllianceHouseValues",
                                    {{"helpType", 4}, {"helpUserId", owner}, {"allianceId", myAlliance}});
                     });
        top += step;
    } else {
        cell::button(popup, cell::Width::small, "profile", cell::leftX(popup), top, false, true, profile);
        cell::button(popup, cell::Width::small, "exploration", cell::rightX(popup), top, false, false, [&popup] {
            // With a scouting level the price popup opens; at level 0 a question offers the way to
            // buildingMenu9 instead.
            if (cell::scoutingLevel() > 0) {
                openPopupWith("exploration", "cisp", popup.data);
                return;
            }
            PopupOptions ask;
            ask.mainTitle = translate("exploration");
            ask.question = translate("scroutingPopupDesc");
            // The data is copied into the handler, so the question can still be answered once the
            // castle popup and its data are gone.
            ask.buttons["1"] = {translate("toGo"), [data = *popup.data] {
                                    closeCastlePopupOnMap(data);
                                    services().port<Navigation>().openMenu("buildingMenu9", {{"id", "9"}});
                                }};
            PopupClass::create(std::move(ask));
        });
        top += step;
        cell::button(popup, cell::Width::small, "attack", cell::leftX(popup), top, false, true,
                     [&popup] { cell::openMarchMenu(popup); });
        auto war = cell::button(popup, cell::Width::small, "allianceHelpAttack", cell::rightX(popup), top, false, false,
                                [&popup] {
                                    // The checks go from the player's free queue to the two flags
                                    // of the castle record, and the first that fails ends the tap.
                                    // The war flag must be in the data before marchMenu receives
                                    // it, and the popup closes last because the handler still uses
                                    // its data until then.
                                    if (!USER || !USER->checkQueuesRange(ids::queue::attackRallies)) return;
                                    auto& record = cell::info(popup);
                                    if (isSet(record.value("notInAllianceFlag", nlohmann::json()))) return notePopup("notInAllianceForWar");
                                    if (isSet(record.value("existAllianceWarFlag", nlohmann::json())))
                                        return notePopup("existAllianceWarForWar");
                                    (*popup.data)["enableAllianceWarFlag"] = true;
                                    services().port<Navigation>().openUniqueMenu("marchMenu", *popup.data);
                                    popup.close();
                                });
        war->enable(isSet(at(cell::userField("alliance"), "inAllianceFlag")));
        top += step;
        // The invitation row appears only when the owner has no alliance and the player has one;
        // otherwise it takes up no space.
        if (!isSet(info.value("allianceId", nlohmann::json())) && isSet(at(cell::userField("alliance"), "inAllianceFlag"))) {
            const bool invited = isSet(info.value("allianceInviteCreatedFlag", nlohmann::json()));
            auto invite = cell::button(popup, cell::Width::wide, invited ? "invitedUser" : "inviteToAlliance", centre, top,
                                       true, true, [owner, myAlliance] {
                                           cell::send("allianceInviteCreate",
                                                      {{"userInvitedId", owner}, {"allianceId", myAlliance}});
                                       });
            // An invitation already made leaves the button in place under another label, but
            // disabled, so it cannot be sent again from here.
            invite->enable(cell::checkCreateAllianceInvite() && !invited);
            top += step;
        }
    }

    // Stands outside the three cases above, so the captives of the player's own castle are offered
    // too. For a comrade only the sentence is left out, not the button.
    if (isSet(info.value("kingsInCaptivityFlag", nlohmann::json()))) {
        if (!comrade) {
            auto text = popup.createTitle({.group = popup.body(), .x = centre, .y = top, .anchor_y = 0,
                                           .txt = translate("freeCapturedHeroes"), .txt_size = looks::popupText(),
                                           .width = popup.width * 0.98, .align = "center"});
            if (text) top += text->height() + popup.interlineIndent;
        }
        cell::button(popup, cell::Width::wide, "kingsInCaptivity", centre, top, true, false, [&popup] {
            // The record is copied, so the captives popup does not depend on this one. Anything
            // but an object becomes an empty one, which that popup shows as its column heads
            // without rows.
            auto prison = std::make_shared<nlohmann::json>(at(cell::info(popup), "prison"));
            if (!prison->is_object()) *prison = nlohmann::json::object();
            openPopupWith("kingsInCaptivity", "kic", prison);
        }, 8);
        top += step;
    }
    popup.contentY = top;
}

void createPopupStencil_ci(PopupClass& popup) {
    cell::notesButton(popup, false);
    auto& info = cell::info(popup);
    const auto& data = *popup.data;
    // The gods' help mark stands just left of the title's words, centred on them.
    if (auto* title = popup.ui.mainTitle.get(); title && isSet(info.value("godsHelpFlag", nlohmann::json()))) {
        // The image is anchored by its right edge: a title centred at 300 and 200 wide puts that
        // edge at 200.
        auto mark = popup.createImage({.group = popup.body(), .x = title->x - title->width() / 2,
                                       .y = title->y + title->height() / 2, .anchor_x = 1, .scale = W() * 0.054,
                                       .scaleType = "x", .file = "images/map/godsPower.png"});
        if (auto* image = mark.get()) image->name = "godsHelpMark";
    }
    cell::pictureColumn(popup, "images/popup/avatars/avatarBg.png",
                        "images/popup/avatars/" + idText(info.value("heroId", nlohmann::json())) + ".png", false);
    cell::infoRow(popup, 0, "images/headerMenu/power.png", idText(info.value("power", nlohmann::json(0))), "power");
    cell::infoRow(popup, 1, "images/progressBar/types/2.png", idText(info.value("kill", nlohmann::json(0))), "kill");
    // The state row follows the alliance row or takes its place: row 3 with an alliance name, row
    // 2 without.
    int row = 2;
    if (info.contains("allianceName") && !info["allianceName"].is_null())
        cell::infoRow(popup, row++, "images/alliance/allianceHouse/alliance.png",
                "[" + jsonText(info.value("allianceTag", nlohmann::json(""))) + "]" + jsonText(info["allianceName"]),
                "alliance");
    cell::infoRow(popup, row, "images/headerMenu/statesListButton.png",
            gameName(at(DATA, "states", idText(data.value("k", nlohmann::json())))), "state");
    // Called last, since the buttons start at contentY as it stands at that moment.
    createCastleInfoButtons(popup);
}

// --- "cisp" --------------------------------------------------------------------------------------

void createPopupStencil_cisp(PopupClass& popup) {
    const double gap = W() * 0.046;
    auto line = popup.createGroup();
    popup.body()->insert(line);
    auto title = popup.createTitle({.group = line, .x = 0, .y = 0, .anchor_x = 0, .anchor_y = 0,
                                    .txt = translate("scoutingPriceTitle:"), .txt_size = looks::popupText()});
    const double titleEnd = title ? title->width() + popup.borderScale : 0;
    auto price = popup.createTitle({.group = line, .x = titleEnd, .y = 0, .anchor_x = 0, .anchor_y = 0, .txt = "9999",
                                    .txt_size = looks::popupText()});
    if (auto* t = price.get()) t->name = "scoutingPrice";
    // The icon is placed after the width of "9999". The frame listener changes the number later
    // but not this place, and the line is not centred again.
    popup.createImage({.group = line, .x = titleEnd + (price ? price->width() : 0) + popup.borderScale, .y = 0,
                       .anchor_x = 0, .anchor_y = 0, .scale = W() * 0.089, .scaleType = "x",
                       .file = "images/resources/5.png"});
    // The line is built from x 0 in its own group, then measured and centred as a whole: 240 wide
    // in a popup of 600 puts it at 180.
    line->x = popup.width / 2 - line->contentBounds().width() / 2;
    line->y = popup.contentY + gap;
    popup.contentY += line->contentBounds().height() + gap;

    auto send = cell::button(popup, cell::Width::small, "exploration", popup.width / 2, popup.contentY, true, true,
                             [&popup] {
                                 const auto& data = *popup.data;
                                 if (!USER || !USER->checkQueuesRange(ids::queue::marches)) return;
                                 const double x = number(data.value("x", nlohmann::json()), 0);
                                 const double y = number(data.value("y", nlohmann::json()), 0);
                                 const auto& c = kit::constants();
                                 // Cells are numbered row by row, with x and y counting from 1.
                                 // With areasInRow 10 and areaWidth 50 a row has 500 cells, so x
                                 // 12 and y 7 give 6 × 500 + 12 = 3012.
                                 cell::send("createMarch", {{"targetCellId", (y - 1) * c.areasInRow * c.areaWidth + x},
                                                            {"targetType", 6}});
                                 closeCastlePopupOnMap(data);
                             },
                             14);
    send->name = "sendScouting";
    send->setLabelColor({0, 0, 0, 1});
    auto time = popup.createTitle({.group = popup.body(), .x = popup.width / 2,
                                   .y = popup.contentY + send->contentBounds().height() * 0.7, .color = Colour{0, 0, 0},
                                   .txt = "00:00:00", .txt_size = looks::popupSmallText()});
    if (auto* t = time.get()) t->name = "scoutingTime";
    popup.contentY += send->contentBounds().height();

    // Price, button and time are worked out afresh each frame, so a change in silver, castle
    // position or bonuses shows without reopening. The handles are captured by value and tested on
    // use, as a title may not have been made.
    popup.body()->enterFrameListener = [&popup, price, time, send] {
        const double level = cell::scoutingLevel();
        // Without a scouting level there is no record to read a price from, and the popup keeps
        // its first texts.
        if (level <= 0) return;
        const double cost = number(at(DATA, "researches", ids::research::scoutingCategory, ids::research::scouting, idText(level), "needResourcesToUse", ids::resource::silver), 0);
        const double silver = number(at(cell::userField("resources"), ids::resource::silver, "value"), 0);
        const auto& c = kit::constants();
        if (auto* t = price.get()) {
            t->setText(engine::records::numberText(cost));
            // Silver equal to the cost is enough: at 500 of 500 the price stays grey and the
            // button works, at 499 the price turns red and the button is disabled.
            const auto colour = cost > silver ? c.redTextColor : c.lightGreyTextColor;
            t->setFillColor(colour[0], colour[1], colour[2]);
        }
        if (auto* b = send.get()) b->enable(cost <= silver);
        const auto& data = *popup.data;
        const auto& castle = cell::userField("castle");
        // The target has lower-case x and y, the castle upper-case X and Y, as
        // UserClass::moveCastle writes them.
        const double dx = number(data.value("x", nlohmann::json()), 0) - number(at(castle, "X"), 0);
        const double dy = number(data.value("y", nlohmann::json()), 0) - number(at(castle, "Y"), 0);
        const double speed = CONSTANT ? CONSTANT->serverNumber("scoutingMarchesSpeed", 0) : 0;
        // A missing speed arrives as 0 and gives a time of 0, which avoids dividing by it.
        const double d = speed > 0 ? std::sqrt(dx * dx + dy * dy) / speed : 0;
        const double bonus = number(at(cell::userField("bonuses"), "marchScoutingSpeed", "value"), 0);
        // The bonus is a percentage off the time, and the rest is rounded up: 3 by 4 cells is a
        // distance of 5, at speed 0.5 that takes 10, and a bonus of 25 leaves 7.5, shown as 8.
        if (auto* t = time.get()) t->setText(string::timeFormat(std::ceil(d - d * bonus / 100)));
    };
    popup.addEnterFrame();
}

// --- "kic" ---------------------------------------------------------------------------------------

void createPopupStencil_kic(PopupClass& popup) {
    const auto& constants = kit::constants();
    auto header = popup.createTitle({.group = popup.body(), .x = popup.width / 4, .y = popup.contentY, .anchor_y = 0,
                                     .txt = translate("heroName"), .txt_size = looks::popupSmallText()});
    popup.createTitle({.group = popup.body(), .x = popup.width * 3 / 4, .y = popup.contentY, .anchor_y = 0,
                       .txt = translate("reward"), .txt_size = looks::popupSmallText()});
    // The rule and the rows are measured by the header's height, or by 20 if the header could not
    // be made; rows are 1.8 times that, here 36.
    const double headerHeight = header ? header->height() : 20;
    auto rule = popup.createRect({.group = popup.body(), .x = popup.width / 2, .y = popup.contentY + headerHeight,
                                  .anchor_y = 0,
                                  .color = Colour{constants.lightGreyTextColor[0], constants.lightGreyTextColor[1],
                                                  constants.lightGreyTextColor[2]},
                                  .width = popup.width - 4 * popup.borderScale, .height = 2});
    popup.contentY += headerHeight + popup.interlineIndent;

    const auto& captives = *popup.data;
    if (!captives.is_object()) return;
    const double rowHeight = 1.8 * headerHeight, rowWidth = popup.width - 4 * popup.borderScale;
    int index = 0;
    for (const auto entry : sortObject(captives)) {
        const auto& captive = entry.value;
        // Counts from 1, so the first row gets the faint band and the second the stronger one. The
        // same number names the row's title, from captive1 on.
        ++index;
        auto band = popup.createRect({.group = popup.body(), .x = popup.width / 2, .y = popup.contentY, .anchor_y = 0,
                                      .alpha = index % 2 ? 0.01 : 0.57,
                                      .color = index % 2 ? Colour{1, 1, 1} : Colour{0.439, 0.419, 0.4},
                                      .width = rowWidth, .height = rowHeight});
        // left is the left edge of the centred band: a popup of 600 with a border of 10 has a band
        // of 560, from 20 to 580. Name and icon are set in by one more border.
        const double mid = popup.contentY + rowHeight / 2, left = 2 * popup.borderScale;
        auto name = popup.createTitle({.group = popup.body(), .x = left + popup.borderScale, .y = mid, .anchor_x = 0,
                                       .txt = jsonText(captive.value("name", nlohmann::json(""))),
                                       .txt_size = looks::popupSmallText(), .width = rowWidth * 0.6});
        if (auto* t = name.get()) t->name = "captive" + std::to_string(index);
        const double nameHeight = name ? name->height() : headerHeight;
        const double right = left + rowWidth - popup.borderScale;
        auto silver = popup.createImage({.group = popup.body(), .x = right, .y = mid, .anchor_x = 1,
                                         .scale = nameHeight * 1.1, .scaleType = "y", .file = "images/resources/5.png"});
        const double silverWidth = silver ? silver->contentBounds().width() : 0;
        // Laid out from the right: with right at 570 and an icon 30 wide, the reward ends at 530,
        // one border short of the icon.
        popup.createTitle({.group = popup.body(), .x = right - silverWidth - popup.borderScale, .y = mid, .anchor_x = 1,
                           .txt = idText(captive.value("reward", nlohmann::json(0))), .txt_size = looks::popupSmallText()});
        popup.contentY += rowHeight;
        (void)band;
    }
    (void)rule;
}

}  // namespace

// The castle popup opens the other two through openPopupWith by the names "cisp" and "kic", so a
// name changed here must be changed there too.
void registerCastlePopupStencils(PopupStencilTable& table) {
    table.add("ci", createPopupStencil_ci);
    table.add("cisp", createPopupStencil_cisp);
    table.add("kic", createPopupStencil_kic);
}

}  // namespace client
