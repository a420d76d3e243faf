#pragma once
// What fills the alliance's screens, shared by the alliance's tests and the check over every screen:
// the alliance records of a member and of a player outside any alliance, alliance cards, members with
// long names and large powers, help rows and war blocks with timers, and the member menu's windows,
// each opened the way a player opens it.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/alliance/AllianceMenuClass.h"
#include "engine/display/Handle.h"

namespace client::testing::allianceData {

using nlohmann::json;

// A card of the alliance list: a short slogan on every other one.
inline json summary(int id, int power, int access = 0) {
    return {{"allianceId", id}, {"tag", "A" + std::to_string(id)}, {"name", "Альянс " + std::to_string(id)},
            {"slogan", id % 2 ? "Слава" : ""}, {"icon", {id % 15 + 1, 2}}, {"leaderName", "Вождь"},
            {"leaderId", 100 + id}, {"usersAmount", 10}, {"usersMaxAmount", 30}, {"power", power},
            {"kill", 3}, {"access", access}};
}
// The player (57) as a member of rank `rank` of alliance 7, which he leads.
inline json memberRecord(int rank) {
    return {{"inAllianceFlag", true}, {"allianceId", 7}, {"tag", "BV"}, {"name", "Бренвальцы"},
            {"slogan", "Вместе мы сила"}, {"icon", {3, 7}}, {"leaderName", "Гость"}, {"leaderId", 57},
            {"usersAmount", 5}, {"usersMaxAmount", 30}, {"power", 52000}, {"kill", 12},
            {"allianceWarCount", 0}, {"userInfo", {{"rang", rank}, {"helpLoyaltyTalants", 300}}},
            {"process", json::object()}, {"myProcessHelp", json::object()}, {"war", json::object()},
            {"invites", json::object()}, {"shop", json::object()}};
}
inline json outsiderRecord() {
    return {{"inAllianceFlag", false}, {"allianceWarCount", 0}, {"userInfo", json::object()},
            {"process", json::object()}, {"shop", json::object()}, {"myProcessHelp", json::object()},
            {"war", json::object()}, {"invites", json::object()}};
}
// The leader's alliance with everything its member menu shows: a war under way, help asked by four
// members (one with a long name), 4200 of the help points, invitations sent.
inline json filledMemberRecord() {
    json record = memberRecord(4);
    record["allianceWarCount"] = 1;
    record["process"] = {
        {"1", {{"901", {{"userId", 12}, {"login", "Ольга"}, {"rang", 3}, {"helpCount", 1}, {"maxProcessHelpCount", 5}}},
               {"902", {{"userId", 57}, {"login", "Гость"}, {"rang", 4}, {"helpCount", 2}, {"maxProcessHelpCount", 4}}}}},
        {"5", {{"903", {{"userId", 14}, {"login", "Ян"}, {"rang", 1}, {"helpCount", 0}, {"maxProcessHelpCount", 3}}}}},
        {"4", {{"904", {{"userId", 15}, {"login", "Велеслава-Добромира"}, {"rang", 2}, {"helpCount", 1},
                         {"maxProcessHelpCount", 3}}}}}};
    record["userInfo"]["helpLoyaltyTalants"] = 4200;
    record["invites"] = {{"88", summary(2, 20)}, {"91", summary(3, 30)}};
    record["invites"]["88"]["userCreatorId"] = 57;
    record["invites"]["91"]["userCreatorId"] = 12;
    return record;
}
// Eleven members of every rank: long names, a fractional power in the hundred thousands.
inline json members() {
    json list = {{{"userId", 57}, {"heroId", "1"}, {"login", "Гость"}, {"rang", 4}, {"power", 500}, {"kill", 0}},
                 {{"userId", 12}, {"heroId", "2"}, {"login", "Велеслава-Добромира"}, {"rang", 3},
                  {"power", 17333.33333333332}, {"kill", 3}},
                 {{"userId", 14}, {"heroId", "3"}, {"login", "Ян"}, {"rang", 1}, {"power", 300}}};
    for (int i = 0; i < 8; ++i)
        list.push_back({{"userId", 20 + i}, {"heroId", "4"}, {"login", "Светозар" + std::to_string(i)},
                        {"rang", 1 + i % 3}, {"power", 13000.5 + i}, {"kill", i}});
    return list;
}
// A war block of `type` (1 the alliance's attack, 2 its defence) two minutes into its five, with two
// participants' armies.
inline json warBlock(int id, int type) {
    return {{"id", id}, {"warType", type}, {"creatorId", 12}, {"targetId", 90},
            {"creatorInfo", {{"login", "Ольга"}, {"tag", "BV"}, {"rang", 3}}},
            {"targetInfo", {{"login", "Разбойник"}, {"tag", "ROG"}, {"rang", 4}}},
            {"startTime", 1000}, {"endTime", 1300}, {"currentTime", 1100},
            {"armyInfo", {{"armyCount", 100}, {"helpMarches", json::object()},
                          {"12", {{"login", "Ольга"}, {"tag", "BV"}, {"army", {{"1", {{"count", 60}}}}}}},
                          {"13", {{"login", "Мирела"}, {"tag", "BV"}, {"army", {{"2", {{"count", 40}}}}}}}}},
            {"unitsMaxCount", 500}, {"slotsMaxCount", 5}, {"emptySlotsCount", 2}, {"busySlotsCount", 1}};
}

// What a window script reaches of its test: answers of the server, and taps on named objects.
struct Driver {
    std::function<void(const std::string&, json)> answer;
    std::function<bool(const std::string&)> tapNamed;
};
// One window of the member menu: opened over the menu as it shows after `filledMemberRecord`, its
// group given back to be looked at.
struct Window {
    std::string name;
    std::function<engine::Handle<engine::Group>(AllianceMenuClass&, const Driver&)> open;
};
// Join requests the menu counts, as their event brings them.
inline void candidatesArrived(AllianceMenuClass& screen) { screen.joinRequestsArrived(2); }

// Every window of the member menu, in the order a player meets them.
inline std::vector<Window> memberWindows() {
    const auto membersAnswer = [](const Driver& driver, int buttonType) {
        driver.answer("getAllianceMembersResponse", {{"buttonType", buttonType}, {"members", members()}});
    };
    const auto warAnswer = [](const Driver& driver) {
        driver.answer("getAllianceWarResponse", {{"warAttack", {{"31", warBlock(31, 1)}, {"33", warBlock(33, 1)}}},
                                                 {"warDefence", {{"32", warBlock(32, 2)}}}});
    };
    return {
        {"members", [=](AllianceMenuClass& s, const Driver& d) { membersAnswer(d, 2); return s.allinceMembersInterface; }},
        {"member-settings",
         [=](AllianceMenuClass& s, const Driver& d) {
             membersAnswer(d, 2);
             s.createMemberSettingsInteface(members()[1]);
             return s.memberSettingsInterface;
         }},
        {"members-resource-help",
         [=](AllianceMenuClass& s, const Driver& d) { membersAnswer(d, 3); return s.allinceMembersInterface; }},
        {"help",
         [](AllianceMenuClass& s, const Driver& d) {
             d.tapNamed("allianceHelpProcessCase");
             return s.allinceHelpProcessInterface;
         }},
        {"resource-help",
         [](AllianceMenuClass& s, const Driver& d) {
             s.createAllianceHelpResourceInterface({{"helpUserId", 12}});
             d.answer("getAllianceMemberAllianceHouseValuesResponse",
                      {{"helpType", 3}, {"helpUserId", 12}, {"buildingExistFlag", 1}, {"castle", {{"X", 40}, {"Y", 50}}}});
             return s.allinceHelpResourceInterface;
         }},
        {"war", [=](AllianceMenuClass& s, const Driver& d) { warAnswer(d); return s.allianceWarInterface; }},
        {"war-block",
         [=](AllianceMenuClass& s, const Driver& d) {
             warAnswer(d);
             s.createAllianceWarInfoInterface(warBlock(31, 1));
             return s.allianceWarInfoInterface;
         }},
        {"war-block-open",
         [=](AllianceMenuClass& s, const Driver& d) {
             warAnswer(d);
             s.createAllianceWarInfoInterface(warBlock(31, 1));
             d.tapNamed("allinaceWarUserArmyInfoTouch12");
             return s.allianceWarInfoInterface;
         }},
        {"candidates",
         [](AllianceMenuClass& s, const Driver& d) {
             s.createAllianceManagingInvitationsInterface("candidate");
             d.answer("getAllianceCandidatesResponse",
                      {{"tab", "candidate"}, {"allianceId", 7}, {"usersEnd", true},
                       {"users", {{{"userId", 22}, {"heroId", "3"}, {"login", "Ян"}, {"userCreatorId", 22}, {"id", 96}},
                                  {{"userId", 21}, {"heroId", "2"}, {"login", "Святослав Великолепный Третий"},
                                   {"power", 123456789}, {"kill", 98765}, {"userCreatorId", 21}, {"id", 95}}}}});
             return s.allinceManagingInvitationsInterface;
         }},
        {"invited",
         [](AllianceMenuClass& s, const Driver& d) {
             s.createAllianceManagingInvitationsInterface("candidate");
             d.answer("allianceInviteCreateResponse", {{"userId", 30}, {"heroId", "1"}, {"login", "Велеслава-Добромира"},
                                                       {"userCreatorId", 57}, {"id", 97}});
             d.tapNamed("invitedUsersTab");
             return s.allinceManagingInvitationsInterface;
         }},
        {"settings",
         [](AllianceMenuClass& s, const Driver&) {
             s.createAllianceSettingsInterface();
             return s.allinceSettingsInterface;
         }},
        {"profile",
         [](AllianceMenuClass& s, const Driver&) {
             s.showAllianceProfile(nullptr);
             return s.allinceProfileInterface;
         }},
        {"conscription",
         [](AllianceMenuClass& s, const Driver&) {
             s.createAllianceConscriptionInterface();
             return s.allinceConscriptionInterface;
         }},
        {"slogan",
         [](AllianceMenuClass& s, const Driver&) {
             s.createAllianceChangeSloganDescriptionInterface();
             return s.allinceChangeSloganDescriptionInterface;
         }},
        {"rename",
         [](AllianceMenuClass& s, const Driver&) {
             s.createAllianceChangeNameTagInterface();
             return s.allinceChangeNameTagInterface;
         }},
        {"logo",
         [](AllianceMenuClass& s, const Driver&) {
             s.createAllianceChangeLogoInterface();
             return s.allinceChangeLogoInterface;
         }},
    };
}

}  // namespace client::testing::allianceData
