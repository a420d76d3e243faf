#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/alliance/AllianceRules.h"
#include "client/ports/AllianceTopics.h"
#include "client/shell/ProgressBarClass.h"
#include "client/uikit/KitButton.h"
#include "client/uikit/MenuBase.h"
#include "client/uikit/Retranslator.h"
#include "client/uikit/ScrollView.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/loop/Transitions.h"
#include "engine/widgets/Slider.h"

namespace client {

// The alliance screen ("allianceMenu"): outside an alliance three tabs (create, requests and
// invitations, the list of alliances); inside one the member menu of eight cases. Its other windows
// (settings, members, help, war, …) are laid over the main one in the menu's group and go with it.
class AllianceMenuClass : public MenuBase,
                          public AllianceMenuTopic,
                          public AllianceMembershipTopic,
                          public AllianceHelpTopic,
                          public AllianceWarTopic {
public:
    AllianceMenuClass();

    // --- the frame and the non-member tabs ---------------------------------------------------------
    void fillMainWindow();
    void createNonAllianceMenu();
    void createNonAllianceTabs();
    void clearTabGroup();
    void hideInputs();
    void showInputs();

    // --- the alliance card -------------------------------------------------------------------------
    enum class CardVariant { invite, list, menu, profile };
    struct CardOptions {
        engine::Handle<engine::Group> group;
        std::string id;              // the key of the card's objects: the alliance or the invitation id
        nlohmann::json summary;      // allianceId, icon, tag, name, slogan, leaderName, usersAmount, …
        std::string heightSuffix;    // "" the list's running height, "My" or "Me" the requests tab's
        nlohmann::json userCreatorId;
        CardVariant variant = CardVariant::list;
    };
    void stencilAllianceHeader(const CardOptions& options);
    engine::Handle<engine::Group> craeteAllianceLogo(const nlohmann::json& icon);
    void cancelSloganTransitions();

    // --- the list, the search and the requests -------------------------------------------------
    void getAllianceListTab();
    void createAllianceListTab(const nlohmann::json& p);
    void fillAllianceList(const nlohmann::json& p);
    // A list answer: applied only while the list tab is shown and when it answers the request in force.
    void allianceListAnswer(const nlohmann::json& p) override;
    void updateAllianceListTab(const nlohmann::json& p) override;
    void fillAllianceInvitesTab();

    // --- the create form ---------------------------------------------------------------------------
    void fillAllianceCreateTab();
    void checkAllianceDataUnique(const nlohmann::json& p) override;
    bool checkInputsFilling() const;

    // --- the member menu ---------------------------------------------------------------------------
    void createAllianceMenu();
    // The rows hand a dragged touch to `scroll` (the member menu's list when none is given).
    void createAllianceMenuCasesList(const nlohmann::json& casesArray, const engine::Handle<engine::Group>& group,
                                     engine::Handle<ScrollView> scroll = {});
    void updateAllianceMenuCounter(const nlohmann::json& p) override;
    void updateCountersAndIcons() override;
    double joinRequestCount() const override { return joinRequests_; }
    // New join requests raise the count; the player's own accept or turn-down lowers it.
    void joinRequestsArrived(double count) override;
    void joinRequestAnswered() override;
    void leftAlliance() override { joinRequests_ = 0; }
    // The member card's candidates button follows the player's rank.
    void enableCandidatesButton(double rank) override;

    // --- windows over the member menu ----------------------------------------------------------------
    // A window over the member menu, named `name` and titled by the text key `title`, on the light-blue
    // strip; its back button removes it, then runs `back`.
    engine::Handle<engine::Group> memberWindow(const std::string& name, const char* title, std::function<void()> back);

    // --- settings, profile, conscription -----------------------------------------------------------
    void createAllianceSettingsInterface();
    // The profile of `summary`, or of the player's own alliance when it is null.
    void showAllianceProfile(const nlohmann::json& summary) override;
    void createAllianceConscriptionInterface();
    engine::Handle<engine::Group> allinceSettingsInterface, allinceProfileInterface, allinceConscriptionInterface;
    engine::Handle<ScrollView> allianceSettingsScroll;

    // --- invitation management -------------------------------------------------------------------
    // "inviteUsers" (the player search) or "candidate" (the join requests).
    void createAllianceManagingInvitationsInterface(const std::string& tab);
    void fillInvitationUsersTab(const nlohmann::json& p);
    // A page of "getUsersList" or "getAllianceCandidates": kept, and drawn when it answers the tab shown.
    void invitationPage(const nlohmann::json& p) override;
    void clearInAllianceTabGroup();
    void allianceInviteCreateResponse(nlohmann::json& p) override;
    // The player's accept or turn-down of a join request, or withdrawal of an invitation, answered.
    void candidateAnswered(const nlohmann::json& p, bool accepted) override;
    // New join requests ("candidate") or invitations sent by other members ("invited").
    void invitationEvent(const std::string& wire, const nlohmann::json& users) override;
    engine::Handle<engine::Group> allinceManagingInvitationsInterface, invitationGroup;
    bool inviteUsersSearchFlag = false;
    struct KeptList {
        nlohmann::json users = nlohmann::json::array();
    };
    struct Invitations {
        KeptList candidates, invited;
        alliance::LatestRequest usersPages, candidatePages, invitedPages;
    };
    const Invitations& invitations() const { return invitations_; }

    // --- name and tag, slogan and description, logo -----------------------------------------------------
    void createAllianceChangeNameTagInterface();
    void createAllianceChangeSloganDescriptionInterface();
    void createAllianceChangeLogoInterface();
    engine::Handle<engine::Group> allinceChangeNameTagInterface, allinceChangeSloganDescriptionInterface,
        allinceChangeLogoInterface;

    // --- player rows and the members by rank ---------------------------------------------------------
    struct UserRowOptions {
        engine::Handle<engine::Group> group;
        engine::Handle<ScrollView> scroll;
        bool membersFlag = false;
        int buttonType = 0;
        int count = 0;
        bool candidatesFlag = false;
    };
    void stencilUserHeader(const nlohmann::json& row, const UserRowOptions& options);
    void showAllianceMembers(const nlohmann::json& p) override;
    void createAllianceMembersList();
    void createRangSeparator(int rang);
    void createRangRuleInfo(int rang);
    void createMemberSettingsInteface(const nlohmann::json& member);
    // An exclusion or a rank change applied to the open list, the member found by his id.
    void redrawAllianceMembers(const nlohmann::json& entry) override;
    std::optional<nlohmann::json> allianceMembers;
    int allianceMembersButtonType = 2;
    engine::Handle<engine::Group> allinceMembersInterface, allianceMembersGroup, memberSettingsInterface,
        allianceRangRuleInfoInterface;
    engine::Handle<ScrollView> allianceMembersScroll;

    // --- resource help ---------------------------------------------------------------------------------
    void createAllianceHelpResourceInterface(const nlohmann::json& p) override;
    // A slider of `resourceId` at `position` (0 to 100 of its range).
    void resourceHelpProgressListener(const std::string& resourceId, int position);
    // The load rule after the amount of `resourceId` changed.
    void setTotalResourceHelpCount(const std::string& resourceId);
    engine::Handle<engine::Group> allinceHelpResourceInterface;
    struct ResourceHelpForm {
        nlohmann::json helpUserId;
        double count = 0, tax = 0, cap = 0, load = 0;
        std::map<std::string, double> amounts, ranges;
        std::map<std::string, engine::Handle<engine::Slider>> sliders;
        std::map<std::string, engine::Handle<engine::Text>> amountTexts;
        engine::Handle<engine::Text> taxText, netText;
    };
    const ResourceHelpForm& resourceHelpForm() const { return resourceHelp_; }

    // --- war blocks ------------------------------------------------------------------------------------
    void createAllianceWarInterface(const nlohmann::json& p) override;
    void createAllianceWarObject(const nlohmann::json& block) override;
    void updateAllianceWarObject(const nlohmann::json& block) override;
    void removeAllianceWarObject(const nlohmann::json& block) override;
    // Draws a block's card into `group` and gives its height; a list card takes touches by `listener`.
    double stencilAllianceWarInfo(const nlohmann::json& block, const engine::Handle<engine::Group>& group,
                                  TouchCallback listener);
    void createAllianceWarInfoInterface(const nlohmann::json& block);
    void checkAllianceWarButtons(const nlohmann::json& block);
    void allianceWarInfix(const nlohmann::json& block);
    void redrawAllianceWarInfoInterface(const nlohmann::json& block) override;
    // Opens or closes a participant's row of the block window; gives the change of its height.
    double toggleArmyRow(const std::string& userId);
    nlohmann::json warArray = nlohmann::json::object();
    engine::Handle<engine::Group> allianceWarInterface, allianceWarInfoInterface;
    struct WarInfo {
        nlohmann::json block;
        alliance::SlotPayment payment = alliance::SlotPayment::none;
        engine::Handle<KitButton> infix, openSlot, openAndInfix;
        engine::Handle<ScrollView> armies;
        double armiesTop = 0;
        double armiesHeight = 0;  // the list's scrollable height: the bottom of its last row
        // A participant's row: collapsed one line high, or open on his units.
        struct ArmyRow {
            std::string userId;
            nlohmann::json army;  // unit id → {count}
            double height = 0;
            bool expanded = false;
            engine::Handle<engine::Group> group, lines;
            engine::Handle<engine::Rect> outer, inner;
            engine::Handle<engine::Image> arrow;
        };
        std::vector<ArmyRow> rows;  // in list order
    };
    const WarInfo& warInfo() const { return warInfo_; }

    // --- help on members' processes ---------------------------------------------------------------
    void createAllianceHelpProcessInterface();
    void createHelpMembersProcessInterface();
    void clearAllianceHelpProcessListInterface();
    void giveProcessHelpToAll() override;
    // The help window's rows again from USER.alliance.process, while it is open.
    void refreshHelpProcessList() override;
    engine::Handle<engine::Group> allinceHelpProcessInterface, myProcessGroup, memberProcessGroup;
    std::shared_ptr<ProgressBarClass> helpLoyaltyTalantsProgress;

    // The resource-help form from the receiving member's alliance house values, while its window is open.
    void fillAllianceHelpResourceInterface(const nlohmann::json& p) override;

    // State the answers and tests read.
    std::string currentTab;
    std::string currentInvitesTab;
    double stencilAllianceHeaderHeight = 0;
    double contentHeight = 0, contentHeightMy = 0, contentHeightMe = 0;
    std::optional<std::string> searchRequest;
    bool allianceSearchCancelFlag = false;
    nlohmann::json currentAllianceIconId = nlohmann::json::array({1, 1});
    alliance::UniqueMark nameMark, tagMark;
    std::vector<engine::TransitionId> sloganTransitions;

    // Named controls.
    std::map<std::string, engine::Handle<engine::DisplayObject>> objects;  // "allianceBg7", "allianceEnterButton7", …
    engine::Handle<engine::Group> root, allinceMainInterface, tabContentGroup, innerDark;
    engine::Handle<ScrollView> listScroll, invitesScroll, allianceMenuScroll;
    engine::Handle<engine::Group> listGroup, invitesMyGroup, invitesMeGroup;
    engine::Handle<KitButton> moreAlliancesButton;
    double moreStartPosition = 0;
    std::map<std::string, TextInput> inputs;  // "name", "tag", "slogan", "desc", "search"
    std::map<std::string, std::string> inputTexts;  // what each field holds after the edit rules
    std::map<std::string, engine::Handle<engine::Text>> counters;
    engine::Handle<engine::Group> logoFrame;
    engine::Handle<engine::Sprite> warIcon;

protected:
    void build(Window& window, const nlohmann::json& data) override;
    // Everything the last window kept: its groups, fields, marks, timers and forms.
    void dropped() override;

private:
    struct Tab {
        std::string name;
        engine::Handle<engine::Image> on;
        engine::Handle<engine::Text> title;
    };
    void chooseTab(const std::string& name);
    struct TabSpec {
        std::string name, title;
    };
    // A bar of tabs in equal columns below `top` (three: the alliance's tab pictures, else the chat's);
    // the selection lives in currentTab, and a touch on another tab marks it and runs `chosen`.
    std::vector<Tab> createTabs(const engine::Handle<engine::Group>& window, double top, double height,
                                const std::vector<TabSpec>& specs, std::function<void(const std::string&)> chosen);
    static void markTab(const std::vector<Tab>& tabs, const std::string& name);
    std::vector<Tab> warTabBar_;
    void createAllianceInputListener(const std::string& id, const engine::TextFieldEvent& event);
    void allianceSearchInputListener(const engine::TextFieldEvent& event);
    void startSlogan(const engine::Handle<engine::Text>& text, double stripWidth);
    void drawLogoChoice();
    // A text field with its characters-left label at `y` (the form's listener, cut to its limit).
    void textField(const std::string& id, const engine::Handle<engine::Group>& group, double y, double fieldOffset,
                   double width);
    // The name's or the tag's free and taken marks.
    void uniqueMarks(const std::string& id, const engine::Handle<engine::Group>& group, double x, double y);
    void sendCreate();
    double& runningHeight(const std::string& suffix);
    engine::Handle<KitButton> cardButton(const engine::Handle<engine::Group>& card, double x, double y, double width,
                                          const std::string& title, const engine::Handle<ScrollView>& scroll,
                                          std::function<void()> action);
    void menuCaseTouched(const std::string& name);
    void settingsCaseTouched(const std::string& name);
    void memberButtonTouched(int buttonType, const nlohmann::json& member);
    engine::Handle<engine::Group> window_;
    std::vector<Tab> tabs_;
    double joinRequests_ = 0;
    // The list's requests in flight: the first page or a search (replacing the list) and "more".
    alliance::LatestRequest listRequests_, moreRequests_;
    std::shared_ptr<engine::ImageSheet> logoSheet_;
    std::vector<std::shared_ptr<std::function<void()>>> slogans_;  // each marquee's restart
    std::vector<std::shared_ptr<ProgressBarClass>> helpRowBars_;
    engine::Handle<ScrollView> helpScroll_;
    ResourceHelpForm resourceHelp_;
    struct WarTab {
        engine::Handle<engine::Group> area;
        engine::Handle<ScrollView> scroll;
        double height = 0;
        engine::Handle<engine::Text> noWar;
    };
    std::map<std::string, WarTab> warTabs_;
    std::vector<std::shared_ptr<ProgressBarClass>> warBars_;
    WarInfo warInfo_;
    void warNoText(const std::string& tab, const Colour& colour);
    void payForSlot(std::function<void()> pay);
    void drawWarArmies(const nlohmann::json& block);
    void stencilAllinaceWarUserArmyInfo(const engine::Handle<engine::Group>& list, const std::string& userId,
                                        const nlohmann::json& entry, double y);
    // The rename's or the logo's pay button: the item held, else its gold; `ready` gates the sending.
    engine::Handle<KitButton> payButton(const engine::Handle<engine::Group>& window, double y, int kind,
                                        std::function<bool()> ready, std::function<nlohmann::json()> additionalData);
    // The change windows' fields and marks go with their window.
    void dropChangeFields();
    // The native text fields and their mirrors leave the screen.
    void removeInputs();
    void openInvitationTab(const std::string& name);
    void invitationButtonTouched(const std::string& kind, const nlohmann::json& row);
    Invitations invitations_;
    std::vector<Tab> invitationTabs_;
    engine::Handle<engine::Group> invitationContent_;
    engine::Handle<ScrollView> invitationScroll_;
    engine::Handle<KitButton> invitationMore_;
    double invitationMoreStart_ = 0;
    std::map<int, engine::Handle<engine::Rect>> logoMarks_[2];
};

}  // namespace client
