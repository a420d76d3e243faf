/*
 * Checks how RootClass gives up its display group: clear and remove both destroy it with its
 * children, but only remove marks the object as removed. The static helpers and the mapping of
 * platform names to device families are checked as well.
 */
#include <gtest/gtest.h>

#include "client/shell/Configuration.h"
#include "client/shell/RootClass.h"
#include "engine/display/Stage.h"

using namespace client;

namespace {
// Declaration order matters: the loop is built on the clock and the stage on the loop.
struct RootFixture : ::testing::Test {
    engine::ManualClock clock;
    engine::EventLoop loop{clock};
    engine::Stage stage{loop, {640, 1136}};
};
}  // namespace

TEST_F(RootFixture, RemoveDestroysTheInterfaceOnceAndClearKeepsTheObject) {
    RootClass object;
    object.interface = Interface{stage.newGroup()};
    auto label = stage.newRect(object.interface->group.get(), 10, 10);

    object.clear();
    EXPECT_FALSE(label.alive());
    EXPECT_FALSE(object.interface.has_value());
    EXPECT_FALSE(object.isRemoved());
    object.clear();  // a second clear does nothing

    object.interface = Interface{stage.newGroup()};
    // A copy of the handle, to be asked after remove whether the group died.
    auto group = object.interface->group;
    object.remove();
    EXPECT_TRUE(object.isRemoved());
    EXPECT_FALSE(group.alive());
    object.remove();
    EXPECT_TRUE(object.isRemoved());
}

TEST_F(RootFixture, ClearGroupEmptiesTheGroupAndToleratesAbsentOnes) {
    auto group = stage.newGroup();
    std::vector<engine::Handle<engine::Rect>> children;
    for (int i = 0; i < 3; ++i) children.push_back(stage.newRect(group.get(), 5, 5));
    RootClass::clearGroup(group);
    EXPECT_EQ(group->numChildren(), 0u);
    EXPECT_TRUE(group.alive());
    for (auto& child : children) EXPECT_FALSE(child.alive());
    // An empty handle is accepted and ignored.
    RootClass::clearGroup({});
    EXPECT_FALSE(RootClass::checkObject(children[0]));
    EXPECT_TRUE(RootClass::checkObject(group));
}

TEST(ConfigurationTest, DeviceFamilyFromThePlatformName) {
    EXPECT_EQ(deviceFamily("iPhone OS"), "apple");
    EXPECT_EQ(deviceFamily("Android"), "android");
    EXPECT_EQ(deviceFamily("Mac OS X"), "mac");
    // Names that match no other family, the empty one included, fall back to "win".
    EXPECT_EQ(deviceFamily("linux"), "win");
    EXPECT_EQ(deviceFamily(""), "win");
}
