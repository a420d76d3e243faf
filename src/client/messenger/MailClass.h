#pragma once
#include <optional>

#include "client/messenger/MessengerConstructor.h"
#include "client/messenger/MessengerRules.h"
#include "client/ports/MessengerTopics.h"

namespace client {

// The mail (`mailMenu`): the dialog list, the report list and the empty alliance reports tab; the
// dialog window with one player; the read marks with their counters; and the report viewer over
// the report list, with the body of each report type.
class MailClass : public MessengerConstructor, public MailTopic {
public:
    MailClass();
    void createMailTabsInterface();

    // --- dialogs --------------------------------------------------------------------------------
    void openDialog(const nlohmann::json& addresseeId);
    void createMessagesInterface(const std::string& dialogId, const std::string& addresseeId, bool closeFlag);
    void closeMessagesWindow(bool closeFlag);
    void setDialogCounterValue(const std::string& dialogId);
    void setReportViewed(const std::string& reportId);

    // --- MailTopic ------------------------------------------------------------------------------
    bool listOpen(const std::string& tab) const override;
    bool hasRow(const std::string& tab, const std::string& id) const override;
    bool conversationOpen() const override { return static_cast<bool>(messagesWindow); }
    std::string conversationDialogId() const override { return dialogId; }
    std::string conversationAddresseeId() const override { return addresseeId; }
    void createNewMessengerObject(const std::string& tab, const std::string& id) override {
        MessengerConstructor::createNewMessengerObject(tab, id);
    }
    void sortObjects(const std::string& tab) override { MessengerConstructor::sortObjects(tab); }
    void setTabCounterValue(const std::string& tab) override { MessengerConstructor::setTabCounterValue(tab); }
    void updateDialog(const std::string& dialogId) override;
    void setObjectReaded(const std::string& tab, const std::string& id, bool read) override;
    void addMailMessage(const nlohmann::json& message) override;
    bool askedFor(const std::string& reportId) const override { return askedReport && *askedReport == reportId; }
    void showReportInfo(const nlohmann::json& report) override;
    // A page of the open dialog, asked for by its window; a late page of a dialog left since is not drawn.
    void uploadOldMessage(const nlohmann::json& page) override;

    // --- the report viewer ----------------------------------------------------------------------
    // "getReportInfo" for `reportId`, remembered as the one report whose answer may open the viewer.
    void getReportInfo(const std::string& reportId);
    void fillReportInterface();
    void createHeaderDiv();
    void switchReport(int step);
    void checkSwitchButtons();
    void closeReport();
    void createResultDiv();
    void createManagePanelDiv();
    void createCapturedHeroDiv();
    void createResourcesDiv(const nlohmann::json& resources, const std::string& title);
    // A side block at the left (`right` false) or right half; returns its height.
    double createUserDiv(const nlohmann::json& userInfo, bool right);
    double createArmyDiv(const nlohmann::json& army, const std::string& title, bool right);
    void createMoreArmyInfoInterface(const nlohmann::json& userArmy, const nlohmann::json& oponentArmy);
    void createWarPrivateReportButton();
    void createWarPrivateReportInterface();
    void createHelpUnitsDiv(const nlohmann::json& units, const std::string& title);
    void createReasonDiv();
    void createScoutingReport();
    // The scouting body's blocks; each throws when its record or the game data lacks what a line needs.
    void createScoutingUserInfoBlock(const nlohmann::json& info);
    void createScoutingResourcesBlock(const nlohmann::json& resources);
    void createScoutingUnitsInfosBlock(const nlohmann::json& units);
    void createScoutingUnitsReinforcementInfosBlock(const nlohmann::json& help, const nlohmann::json& names);
    void createScoutingBonusesInfosBlock(const nlohmann::json& bonuses);
    void createScoutingBuildingsInfosBlock(const nlohmann::json& buildings);
    void createNpcReport();
    double createNpcDiv(const nlohmann::json& monster, bool right);
    void createItemsDataDiv(const nlohmann::json& itemsData);
    engine::Handle<ScrollView> openReportWindow(const std::string& name, engine::Handle<WindowInterface>& window);
    void createBodyButton(const std::string& title, std::function<void()> action, const std::string& name);
    void createBattleBody(int type);
    void createBattleBlocks(const nlohmann::json& params, const messenger::Sides& sides, const char* resources, const char* details);

    std::pair<std::string, nlohmann::json> sendRoute(const std::string& text) const override;
    // Pages of mail are drawn into the dialog window's list.
    std::string listOfPage(const std::string& type) const override { return type == "mail" ? "dialogs" : type; }
    void makeRow(const std::string& tab, const std::string& id, Row& row, engine::Group& group) override;
    // The row of a dialog or a report record, drawn into `group` behind the row's panel and check box.
    void dialogsStencil(const nlohmann::json& record, Row& row, const engine::Handle<engine::Group>& group);
    void reportsStencil(nlohmann::json& record, Row& row, const engine::Handle<engine::Group>& group);
    void rowTouched(const std::string& tab, const std::string& id, const engine::TouchEvent& event) override;

    std::string dialogId, addresseeId;
    // The report shown: a copy of the stored record's fields whose `params` the stored report shares.
    std::optional<std::string> report;
    std::optional<std::string> askedReport;
    double horizontalIndent = 0, headerHeight = 0, resultHeight = 0, managePanelHeight = 0, reportsScrollHeight = 0;
    double contentHeight = 0, scrollContentHeight = 0;

    engine::Handle<WindowInterface> mainWindow, messagesWindow, reportMainWindow;
    engine::Handle<engine::Group> reportGroup, headerGroup, resultGroup, managePanelGroup;
    engine::Handle<ScrollView> reportScroll;
    engine::Handle<KitButton> gotoUserCastleButton, removeButton, nextButton, previousButton;
    // The battle details and personal results windows over the viewer.
    std::vector<engine::Handle<WindowInterface>> reportWindows;

protected:
    // {addresseeId}: opens the dialog with that player over the report list.
    void build(Window& window, const nlohmann::json& data) override;
    void dropped() override;

private:
    nlohmann::json& shownReport();
    engine::Handle<engine::Group> body() const;
    void scoutingLine(engine::Group& group, double& y, const std::string& title, const std::string& value, bool white);
    void scoutingTypeLines(engine::Group& block, double& y, const nlohmann::json& types, const nlohmann::json& units);
    double scoutingBlock(const std::string& title, const std::function<void(engine::Group&, double&)>& lines);
};

}  // namespace client
