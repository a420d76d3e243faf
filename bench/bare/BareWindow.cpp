// The peer of the client in bench/window-vs-bare.sh: a bare SDL2 program that opens a window of the
// given size and presents one picture at 30 frames per second until it is stopped. It logs the same
// line as the client once its first frame is presented.
//   BareWindow <picture.png> <width> <height>
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: BareWindow <picture.png> <width> <height>\n");
        return 1;
    }
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) return 1;
    SDL_Texture* picture = IMG_LoadTexture(renderer, argv[1]);
    bool first = true;
    for (Uint64 frame = 0;; ++frame) {
        const Uint64 due = SDL_GetTicks64() + 33;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) return 0;
        SDL_RenderClear(renderer);
        if (picture) SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        if (first) {
            std::fprintf(stderr, "[info] first frame presented\n");
            first = false;
        }
        const Uint64 now = SDL_GetTicks64();
        if (now < due) SDL_Delay(Uint32(due - now));
    }
}
