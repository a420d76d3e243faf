/*
 * Fills a full-screen window with a description and six picture lines, using titles and a picture
 * type read from the options. The shared pieces stack the blocks by moving `heightFromLine`.
 */
#include "client/popups/ItemsLevelsInfoFullWindowPopupClass.h"

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/popups/FullWindowPieces.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitConstants.h"
#include "engine/display/Stage.h"

namespace client {

void ItemsLevelsInfoFullWindowPopupClass::fillBody(const nlohmann::json& options) {
    guard("ItemsLevelsInfoFullWindowPopupClass:fillBody", [&] {
        mainTitle = fullwindow::option(options, "mainTitle", " ");
        descTitle = fullwindow::option(options, "descTitle", " ");
        levelImageType = fullwindow::option(options, "levelImageType", "round");
        createHeader();
        // The same height createHeader has just put into `heightFromLine`, so the subtitle follows
        // directly below the text.
        fullwindow::description(*this, descTitle, config_data._W * 0.129);
        fullwindow::subtitle(*this, translate("levelsDescOrder"));
        // Counts down so that level 6 is on top; a line that fails makes addLine throw, and the
        // levels below it are not drawn.
        for (int level = 6; level >= 1; --level) fullwindow::addLine(*this, createLevelLineInfo(std::to_string(level)));
    });
}

engine::Handle<KitGroup> ItemsLevelsInfoFullWindowPopupClass::createLevelLineInfo(const std::string& level) {
    return guard("ItemsLevelsInfoFullWindowPopupClass:createLevelLineInfo", [&] {
        // Level "6" with "round" takes round6.png and the text of itemsLevelName6, followed by the
        // level in brackets.
        return fullwindow::pictureLine(*this, "images/items/levels/" + levelImageType + level + ".png",
                                       translate("itemsLevelName" + level) + " (" + level + " " +
                                           translate("lv") + ")");
    });
}

}  // namespace client
