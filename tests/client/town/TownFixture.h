#pragma once
#include <memory>
#include <string>
#include <vector>

#include "TownDoubles.h"
#include "client/Globals.h"
#include "client/link/NetworkClass.h"
#include "client/town/InstallTown.h"
#include "support/ScreenFixture.h"

namespace client::testing {

// A logged-in player with the shipped game data on a stage of the shipped resource directory (no
// art: every picture is a placeholder of its manifest size), the town's answers and screens
// installed, and the recording subsystems of `doubles`.
class TownFixture : public ScreenFixture {
protected:
    explicit TownFixture(double width = 640, double height = 1136) : ScreenFixture(width, height) {}

    void SetUp() override {
        installTown();
        logInWithShippedData();
        client::networkManager = std::shared_ptr<NetworkClass>(std::shared_ptr<void>(), network.get());
    }
    void TearDown() override {
        setErrorReporter({});
        client::USER.reset();
        client::networkManager.reset();
        client::DATA = json::object();
        closeDisplay();
    }

    TownDoubles doubles;
};

}  // namespace client::testing
