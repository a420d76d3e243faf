#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

// Art for render and widget tests, written as PNG files into a fresh resource directory.
class TestImages {
public:
    explicit TestImages(const std::string& name)
        : root_(std::filesystem::temp_directory_path() / ("brenvale-" + name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "images");
    }
    ~TestImages() {
        if (!keep_) std::filesystem::remove_all(root_);
    }

    const std::filesystem::path& root() const { return root_; }
    void keep() { keep_ = true; }

    // Writes images/<file> of w × h, each pixel coloured by paint(x, y) as 0xAARRGGBB.
    std::string write(const std::string& file, int w, int h, const std::function<uint32_t(int, int)>& paint) const {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] = paint(x, y);
        const std::string relative = "images/" + file;
        IMG_SavePNG(surface, (root_ / relative).c_str());
        SDL_FreeSurface(surface);
        return relative;
    }

    // A row of solid frames of w × h in the given colours.
    std::string writeStrip(const std::string& file, int w, int h, const std::vector<uint32_t>& colours) const {
        return write(file, w * int(colours.size()), h, [&](int x, int) { return colours[x / w]; });
    }

private:
    std::filesystem::path root_;
    bool keep_ = false;
};
