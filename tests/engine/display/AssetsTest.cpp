/*
 * Checks how resource paths become files and how pictures get their size. SetUp lays out a real
 * directory tree with a good picture, a broken one, a manifest and a link leading out of the
 * resource root; a test then makes its own Assets over it and collects the refused paths. Assets
 * remembers what it looked up, so the test that changes the disk has to keep using one object.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
struct AssetsFixture : ::testing::Test {
    // The process id keeps runs going on at the same time out of each other's directories.
    fs::path base = fs::temp_directory_path() / ("assets-test-" + std::to_string(::getpid()));
    fs::path root = base / "resources";
    std::vector<std::string> refused;

    void SetUp() override {
        fs::create_directories(root / "images" / "buttons");
        fs::create_directories(base / "outside");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 30, 12, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_EQ(IMG_SavePNG(surface, (root / "images/buttons/1.png").c_str()), 0);
        SDL_FreeSurface(surface);
        std::ofstream(root / "images/broken.png") << "not an image";
        std::ofstream(base / "outside/secret.png") << "x";
        // A path through this link looks as if it stays under the root; only following the link
        // shows that it leaves.
        fs::create_directory_symlink(base / "outside", root / "images" / "link");
        // One entry has no file, one belongs to a file that can't be decoded, and one isn't a size
        // at all, which must not spoil the others.
        std::ofstream(root / Assets::kManifestName)
            << R"({"images/absent.png": [120, 48], "images/broken.png": [7, 9], "bad": "x"})";
    }
    void TearDown() override { fs::remove_all(base); }

    Assets assets() {
        return Assets(root, [this](const std::string& path, const std::string&) { refused.push_back(path); });
    }
};
}  // namespace

TEST_F(AssetsFixture, PathsThatLeaveTheResourceDirectoryAreRefused) {
    Assets lookup = assets();
    // The file outside exists, so its place and not its absence gets it refused.
    for (const std::string path : {"/etc/passwd", "../outside/secret.png", "images/../../outside/secret.png",
                                   "images/link/secret.png", "", "."}) {
        refused.clear();
        EXPECT_FALSE(lookup.resolve(path).has_value()) << path;
        EXPECT_EQ(refused, std::vector<std::string>{path}) << path;
    }
    const auto inside = lookup.resolve("images/./buttons/1.png");
    ASSERT_TRUE(inside.has_value());
    // The temporary directory may itself be reached through a link, so the expected path is made
    // canonical too.
    EXPECT_EQ(*inside, fs::weakly_canonical(root / "images/buttons/1.png"));

    const ImageSource refusedImage = lookup.image("../outside/secret.png");
    EXPECT_TRUE(refusedImage.placeholder);
    EXPECT_TRUE(refusedImage.file.empty());
}

// A list that fills asks about the pictures of all its rows: the disk is asked once per path (the
// answer stays when the disk changes), and a refused path is reported at every ask.
TEST_F(AssetsFixture, APathIsLookedUpOnceAndARefusalReportedEveryTime) {
    Assets lookup = assets();
    fs::create_directory_symlink(root / "images" / "buttons", root / "images" / "turn");
    const auto first = lookup.resolve("images/turn/1.png");
    ASSERT_TRUE(first.has_value());
    // Were the disk asked again, the link would now lead outside and be refused.
    fs::remove(root / "images" / "turn");
    fs::create_directory_symlink(base / "outside", root / "images" / "turn");
    EXPECT_EQ(lookup.resolve("images/turn/1.png"), first);
    for (int ask = 0; ask < 2; ++ask) EXPECT_FALSE(lookup.resolve("../outside/secret.png").has_value());
    EXPECT_EQ(refused, (std::vector<std::string>{"../outside/secret.png", "../outside/secret.png"}));
}

TEST_F(AssetsFixture, ImagesTakeTheirNaturalSizeFromTheFileTheManifestOrTheDefault) {
    Assets lookup = assets();
    struct Case {
        std::string path;
        int width, height;
        bool placeholder;
    };
    // The size falls back in steps: a readable file gives 30 × 12, a missing or broken one takes
    // its manifest entry, and without either the default serves for both sides.
    for (const Case& c : {Case{"images/buttons/1.png", 30, 12, false}, Case{"images/absent.png", 120, 48, true},
                          Case{"images/broken.png", 7, 9, true},
                          Case{"images/none.png", Assets::kDefaultImageSize, Assets::kDefaultImageSize, true}}) {
        const ImageSource image = lookup.image(c.path);
        EXPECT_EQ(image.width, c.width) << c.path;
        EXPECT_EQ(image.height, c.height) << c.path;
        EXPECT_EQ(image.placeholder, c.placeholder) << c.path;
        EXPECT_EQ(image.file.empty(), c.placeholder) << c.path;
    }
    EXPECT_TRUE(refused.empty());
}
