#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/loop/LifeToken.h"

namespace engine {
class ImageSheet;
class Text;
}  // namespace engine

namespace client {

using Rgb = std::array<double, 3>;

// `CONSTANT`: the layout sizes and colours, the world geometry and its id rules, the shared button
// sheet, the player's settings with their file, the server's constants after login, the choice of the
// game data by version, and the requirement checks many screens use.
class ConstantClass {
public:
    // Reads or creates the settings file and builds the button sheet. `screenWidth` and
    // `screenHeight` are the usable screen (`_W`, `_H`).
    ConstantClass(double screenWidth, double screenHeight);

    // --- layout sizes ------------------------------------------------------------------------------
    double textScale, headerIndent, headerHeight, bottomTopBlockHeight, clothScale,
        shopBackgroundBorderHeightAndWidth, indentBetweenDivs, indentToTop, firstProgressY, longButtonScale,
        smallButtonScale, littleButtonScale, standartButtonHeight, ButtonScale301x66, leftButtonPosition,
        rightButtonPosition, leftProgressBarPosition, rightProgressButtonPosition, leftButton301x66Position,
        rightButton301x66Position, inputRetranaltorHeight;

    // --- text colours ------------------------------------------------------------------------------
    Rgb lightBlueTextColor{0.76, 0.772, 0.952};
    Rgb greenTextColor{0.69, 0.847, 0.094};
    Rgb redTextColor{0.717, 0.29, 0.274};
    Rgb lightGreyTextColor{0.32, 0.3, 0.29};
    Rgb greyTextColor{0.364, 0.364, 0.364};

    // --- world geometry ------------------------------------------------------------------------------
    int areaWidth = 10, areaHeight = 10, areasInRow = 200, areasInCol = 200;
    int cellInFullRow = 2000, cellInFullCol = 2000;
    double cellWidth, cellHeight;
    int rowsClearence = 2, colClearence = 1;
    int cellsInRowInScreen, cellsInColInScreen, cellInRow, cellInCol;
    double cityWidth, cityHeight;

    // The shared 17-frame button sheet; screens name a normal and a pressed frame of it.
    std::shared_ptr<engine::ImageSheet> buttonsImageSheet1;

    // --- settings ----------------------------------------------------------------------------------
    nlohmann::json settings;
    static nlohmann::json constantSettings();
    void getSettings();
    void setSettings();
    void chaeckNewSettings();

    // --- server constants ------------------------------------------------------------------------------
    // Copies every entry of DATA.constants; a constant the new data lacks keeps its old value.
    void updateFromServer();
    // A server constant by name (`freeAcceleratorTime`, `usersMapNotesCount`, …); null when never sent.
    const nlohmann::json& serverConstant(const std::string& name) const;
    double serverNumber(const std::string& name, double fallback = 0) const;

    // --- world ids -----------------------------------------------------------------------------------
    std::pair<int, int> getCellCoordinatesById(const nlohmann::json& id) const;
    // {x, y}; an absent x or y counts as 0 and is written back into the record.
    std::string getAreaIdByCellCoordinates(nlohmann::json& coordinates) const;

    // --- requirement checks ({object}: a level record with its `need…` tables) ----------------------------
    bool checkObjectNeedBuildings(const nlohmann::json& options) const;
    bool checkObjectNeedResearches(const nlohmann::json& options) const;
    bool checkObjectNeedResources(const nlohmann::json& options) const;
    bool checkObjectNeedItems(const nlohmann::json& options) const;
    // The same four on the object record itself (`options.object`), so a caller need not copy it.
    bool needBuildingsMet(const nlohmann::json& object) const;
    bool needResearchesMet(const nlohmann::json& object) const;
    bool needResourcesMet(const nlohmann::json& object) const;
    bool needItemsMet(const nlohmann::json& object) const;
    bool isUnitEnable(const nlohmann::json& unitId) const;

    // Shortens a text object to `width` with a trailing "...".
    void replaceTitleWithDots(engine::Text& object, double width) const;

    // The game data to use for a login reply, by the version rule; nothing after a failure. A new
    // cache is written away from the loop and its version recorded once it is safely on disk.
    std::optional<nlohmann::json> getGlobalData(const nlohmann::json& reply);
    // The same, taking the reply's game data over instead of copying it (it can be megabytes). With
    // the answer's text (the envelope {"f": "authorization", "p": reply}) the cache is written from
    // its bytes, off the loop; without it from a copy of the game data.
    std::optional<nlohmann::json> getGlobalData(nlohmann::json& reply,
                                                const std::shared_ptr<const std::string>& answerText = nullptr);

    // Opens `url`, or the default web site when it is empty.
    void goToWebStore(const std::string& url) const;

    void createButtonsImageSheets();

private:
    std::optional<nlohmann::json> chooseGlobalData(const nlohmann::json& reply, nlohmann::json* takeable,
                                                   const std::shared_ptr<const std::string>& answerText);
    // Writes the game-data cache from `produce` off the loop, then records `version` (when given) in
    // the settings; a failed write is reported and records nothing, so the next login asks again.
    void writeGameDataCache(std::function<std::string()> produce, std::optional<double> version);

    engine::LifeToken life_;  // a write that finishes after this object is gone records nothing

    nlohmann::json serverConstants_ = nlohmann::json::object();
};

// The player record's server-filled part the requirement checks read; null before a login.
const nlohmann::json& playerRecordForChecks();

}  // namespace client
