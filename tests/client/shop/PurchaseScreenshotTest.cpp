#include <gtest/gtest.h>

#include <iostream>

#include "PurchaseFixture.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitButton.h"
#include "engine/render/SurfaceRenderer.h"
#include "support/LanguageFiles.h"

namespace client::testing {
namespace {

// The gold-pack store of the shipped game data under the gold button, drawn headless without art.
// The PNG lands in the test directory for a look; the checks keep the controls on the screen.
template <int W, int H>
class PurchaseScreenshot : public PurchaseFixture {
protected:
    PurchaseScreenshot() : PurchaseFixture(W, H) {}
    void TearDown() override {
        T.reset();  // the other tests read text keys
        PurchaseFixture::TearDown();
    }

    void shoot() {
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
        ASSERT_TRUE(T);
        user()["resources"]["6"]["value"] = 1234.9;
        auto store = makeStore();
        auto button = goldButton();
        store->show();
        frames(1);
        engine::SurfaceRenderer renderer{W, H};
        renderer.renderFrame(*stage);
        std::string error;
        const std::string path = ::testing::TempDir() + "gold-store-" + std::to_string(W) + "x" + std::to_string(H) + ".png";
        ASSERT_TRUE(renderer.writeScreenshot(path, &error)) << error;
        std::cout << "screenshot: " << path << "\n";

        EXPECT_EQ(button->resourceValue6->text(), "1234");
        const auto gold = button->button->contentBounds();
        const auto text = button->resourceValue6->contentBounds();
        EXPECT_GE(text.xMin, gold.xMin);
        EXPECT_LE(text.xMax, gold.xMax);
        EXPECT_GE(gold.yMin, 0);
        for (const auto& [name, card] : store->packs) {
            SCOPED_TRACE(name);
            const auto box = card->findByName("buyButton")->contentBounds();
            EXPECT_GE(box.xMin, 0);
            EXPECT_LE(box.xMax, W);
            const auto cardBox = card->contentBounds();
            EXPECT_GE(cardBox.xMin, 0);
            EXPECT_LE(cardBox.xMax, W);
            // "Купить" starts where it starts on the button's picture at any screen size: its box is a
            // share of the picture, not of the screen (which put it further right on the narrow screen).
            const auto buy = card->template findByName<KitButton>("buyButton");
            ASSERT_TRUE(buy && buy->_view && buy->_label);
            const auto picture = buy->_view->contentBounds();
            const auto label = buy->_label->contentBounds();
            EXPECT_NEAR((label.xMin - picture.xMin) / (picture.xMax - picture.xMin), 0.1, 0.01);
        }
    }
};

using PurchaseScreenshot640 = PurchaseScreenshot<640, 1136>;
using PurchaseScreenshot480 = PurchaseScreenshot<480, 800>;
TEST_F(PurchaseScreenshot640, TheGoldStoreFitsTheTallScreen) { shoot(); }
TEST_F(PurchaseScreenshot480, TheGoldStoreFitsTheSmallScreen) { shoot(); }

}  // namespace
}  // namespace client::testing
