/*
 * Paints placeholder pictures into a temporary resource directory when constructed and deletes the
 * directory when destroyed. Each picture passes through `write`, which asks a function for the
 * colour of each pixel; `solid` and `strip` are thin layers over it. The tests depend on the exact
 * sizes and colours, so a change here has to be matched in their expected values.
 */
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace client::testing {

// Plain art for the kit's pictures (solid colours, each sheet frame its own colour), written into a
// fresh resource directory so sizes are the files' own and screenshots show real shapes.
class KitArt {
public:
    // The process id in the directory name keeps test programs that run at the same time from
    // deleting each other's files.
    explicit KitArt(const std::string& name)
        : root_(std::filesystem::temp_directory_path() / ("brenvale-kit-" + name + "-" + std::to_string(getpid()))) {
        // A directory left over by an earlier run with the same process id is cleared first, so no
        // stale picture can be picked up.
        std::filesystem::remove_all(root_);
        // Pictures: path, size, colour (0xAARRGGBB).
        solid("images/1px/white.png", 1, 1, 0xFFFFFFFF);
        // The 2 : 1 shape makes width and height easy to tell apart in the size checks.
        solid("images/test/200x100.png", 200, 100, 0xFF4080C0);
        // The screenshot test looks for the colours of the unpressed buttons, so the pressed
        // pictures need clearly different ones.
        solid("images/windowInterface/backButton.png", 122, 90, 0xFF3A6EA5);
        solid("images/windowInterface/backButton_pressed.png", 122, 90, 0xFF1E3F66);
        solid("images/windowInterface/closeButton.png", 122, 90, 0xFFB03A2E);
        solid("images/windowInterface/closeButton_pressed.png", 122, 90, 0xFF6E1F17);
        // Three frames side by side, 60 × 20 in all. The ends share a colour that differs from the
        // middle, so a pixel shows which piece was drawn.
        strip("images/windowInterface/scrollBar.png", 20, 20, {0xFF404040, 0xFF606060, 0xFF404040});
        strip("images/buttons/checkbox.png", 64, 64, {0xFFDDDDDD, 0xFF2E9E3E});
        // The light and the dark set have the same sizes and differ in colour alone, which is how
        // the two layers of a panel are told apart.
        solid("images/backgrounds/lightBlue/topImage.png", 640, 12, 0xFF9FB8E8);
        solid("images/backgrounds/lightBlue/centerImage.png", 640, 1, 0xFF9FB8E8);
        solid("images/backgrounds/lightBlue/bottomImage.png", 640, 12, 0xFF9FB8E8);
        solid("images/backgrounds/darkBlue/topImage.png", 640, 12, 0xFF2B3F73);
        solid("images/backgrounds/darkBlue/centerImage.png", 640, 1, 0xFF2B3F73);
        solid("images/backgrounds/darkBlue/bottomImage.png", 640, 12, 0xFF2B3F73);
        solid("images/buildingMenu/backGround/centre.png", 640, 1000, 0xFFEFE6D2);
        solid("images/buildingMenu/backGround/top.png", 640, 40, 0xFF8C6A3F);
        solid("images/bottomMenu/counterBg.png", 43, 43, 0xFFD03030);
        solid("images/progressBar/back1.png", 377, 60, 0xFF303030);
        // Front, fill and mask have the same size, so the filled part can be measured as a share
        // of the front.
        solid("images/progressBar/front1.png", 228, 36, 0xFF707070);
        solid("images/progressBar/progress1.png", 228, 36, 0xFF3CB043);
        solid("images/progressBar/mask1.png", 228, 36, 0xFFFFFFFF);
        solid("images/progressBar/types/1.png", 40, 40, 0xFFE0C040);
        solid("images/progressBar/types/3.png", 40, 40, 0xFFE0C040);
        solid("images/progressBar/types/mine.png", 40, 40, 0xFF40A0E0);
        solid("images/itemDiv/goldPriceImage.png", 44, 44, 0xFFE8C030);
        solid("images/farm/jumpArrow.png", 64, 80, 0xFFFF8000);
        // buttonSheet1.png: 1024 × 512; frames 11 and 12 (210 × 48 at y 462) in two greens.
        write("images/buttons/buttonSheet1.png", 1024, 512, [](int x, int y) -> uint32_t {
            if (y >= 462 && y < 510 && x < 210) return 0xFF4CAF50;
            // The first 210 columns have already returned above, so this line covers x from 210 to
            // 419. The rest of the sheet is grey.
            if (y >= 462 && y < 510 && x < 420) return 0xFF2E7D32;
            return 0xFFB0B0B0;
        });
        // The blue panel sheet, 11 × 22: the normal half blue, the pressed half darker.
        write("images/buttons/blueButtonImageSheet.png", 11, 22,
              [](int, int y) -> uint32_t { return y < 11 ? 0xFF3F7FD0 : 0xFF1F4F90; });
    }
    ~KitArt() { std::filesystem::remove_all(root_); }

    const std::filesystem::path& root() const { return root_; }

private:
    // `paint(x, y)` returns the pixel as 0xAARRGGBB, matching the ARGB8888 surface. Parent
    // directories are created on the way, so callers can use any relative path.
    template <class Paint>
    void write(const std::string& relative, int w, int h, Paint paint) {
        std::filesystem::create_directories((root_ / relative).parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // `pitch` is the length of a row in bytes and a pixel takes 4, so pitch / 4 is the step to
        // the next row. It may be larger than `w`.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] = paint(x, y);
        IMG_SavePNG(surface, (root_ / relative).c_str());
        SDL_FreeSurface(surface);
    }
    void solid(const std::string& relative, int w, int h, uint32_t colour) {
        write(relative, w, h, [colour](int, int) { return colour; });
    }
    void strip(const std::string& relative, int w, int h, const std::vector<uint32_t>& colours) {
        // Whole-number division finds the frame: with frames 20 wide, x = 45 gives 45 / 20 = 2,
        // the third colour.
        write(relative, w * static_cast<int>(colours.size()), h, [&](int x, int) { return colours[x / w]; });
    }

    std::filesystem::path root_;
};

}  // namespace client::testing
