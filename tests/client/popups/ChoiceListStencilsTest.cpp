#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StencilFixture.h"

namespace client::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ChoiceListStencilsTest : public StencilFixture {};

TEST_F(ChoiceListStencilsTest, AGuestSeesHisKingsNameAndTwoActionsARegisteredPlayerHisAddressAndThree) {
    struct Case {
        int userType;
        std::string name;
        std::vector<std::string> actions;
    };
    USER->fields["login"] = "Король";
    USER->fields["email"] = "k@example.org";
    for (const auto& [userType, name, actions] : std::vector<Case>{
             {1, "Король", {"changeProfile", "changeAccount"}},
             {2, "k@example.org", {"changeProfile", "changeAccount", "newAccount"}}}) {
        SCOPED_TRACE(userType);
        USER->fields["userType"] = userType;
        auto popup = openStencil("sap");
        ASSERT_TRUE(popup);
        EXPECT_EQ(named("accountName")->text(), name);
        double above = named("accountName")->contentBounds().yMax;
        for (const auto& action : actions) {
            auto* button = named<KitButton>(action);
            ASSERT_TRUE(button) << action;
            EXPECT_GT(button->contentBounds().yMin, above);
            above = button->contentBounds().yMax;
        }
        EXPECT_EQ(named<KitButton>("newAccount") != nullptr, actions.size() == 3);
        popup->close();
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ChoiceListStencilsTest, TheChosenActionGoesBackToTheOpenerAndThePopupGoesWithoutItsCloseAction) {
    USER->fields["userType"] = 2;
    std::vector<std::string> chosen;
    PopupOptions options;
    options.stencil = "sap";
    options.data = std::make_shared<nlohmann::json>(nlohmann::json::object());
    auto data = options.data;
    bool closedByCloseFunc = false;
    options.closeFunc = [&] { closedByCloseFunc = true; };
    options.dataActions["func"] = [&, data] { chosen.push_back((*data)["type"]); };
    auto popup = open(std::move(options));
    ASSERT_TRUE(tapNamed("changeAccount"));
    EXPECT_THAT(chosen, ElementsAre("changeAccount"));
    EXPECT_FALSE(popup->isOpen());
    EXPECT_FALSE(closedByCloseFunc);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ChoiceListStencilsTest, KingActionsRunTheirOwnListenerInListOrderAndClose) {
    for (const std::string& pick : {"changeLogin", "changeAvatar"}) {
        std::vector<std::string> ran;
        PopupOptions options;
        options.stencil = "hck";
        options.data = std::make_shared<nlohmann::json>(nlohmann::json{
            {{"name", "changeLogin"}, {"title", "Сменить имя"}}, {{"name", "changeAvatar"}, {"title", "Сменить портрет"}}});
        options.dataActions["changeLogin"] = [&] { ran.push_back("name form"); };
        options.dataActions["changeAvatar"] = [&] { ran.push_back("avatar choice"); };
        auto popup = open(std::move(options));
        ASSERT_TRUE(popup);
        EXPECT_LT(named<KitButton>("changeLoginButton")->contentBounds().yMax,
                  named<KitButton>("changeAvatarButton")->contentBounds().yMin);
        ASSERT_TRUE(tapNamed(pick + "Button"));
        EXPECT_THAT(ran, ElementsAre(pick == "changeLogin" ? "name form" : "avatar choice"));
        EXPECT_FALSE(popup->isOpen());
    }
    EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace client::test
