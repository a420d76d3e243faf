// Catches the SDL calls the client's drawing makes (the program is linked with --wrap for each, so
// the engine is recorded as it is, without a hook of its own) and writes one frame of them as a
// draw list (DrawList.h). Every texture's pixels are remembered from the moment it is made, so a
// frame can name textures made long before it.
#include "Recorder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern "C" {
// The linker option --wrap sends outside references to SDL_X to __wrap_SDL_X and leaves the
// library's function reachable as __real_SDL_X. So a wrapper must forward to the __real_ name;
// calling SDL_X from here would enter the wrapper again. To catch one more function, add its
// declaration here, its wrapper below and its linker flag. The names need C linkage, or they would
// not match the linker's.
SDL_Texture* __real_SDL_CreateTexture(SDL_Renderer*, Uint32, int, int, int);
SDL_Texture* __real_SDL_CreateTextureFromSurface(SDL_Renderer*, SDL_Surface*);
int __real_SDL_UpdateTexture(SDL_Texture*, const SDL_Rect*, const void*, int);
void __real_SDL_DestroyTexture(SDL_Texture*);
int __real_SDL_SetTextureBlendMode(SDL_Texture*, SDL_BlendMode);
int __real_SDL_SetTextureColorMod(SDL_Texture*, Uint8, Uint8, Uint8);
int __real_SDL_SetTextureAlphaMod(SDL_Texture*, Uint8);
int __real_SDL_SetRenderDrawColor(SDL_Renderer*, Uint8, Uint8, Uint8, Uint8);
int __real_SDL_SetRenderDrawBlendMode(SDL_Renderer*, SDL_BlendMode);
int __real_SDL_RenderSetClipRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_SetRenderTarget(SDL_Renderer*, SDL_Texture*);
int __real_SDL_RenderClear(SDL_Renderer*);
int __real_SDL_RenderFillRectF(SDL_Renderer*, const SDL_FRect*);
int __real_SDL_RenderCopy(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
int __real_SDL_RenderCopyF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
int __real_SDL_RenderCopyExF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                             const SDL_FPoint*, SDL_RendererFlip);
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
int __real_SDL_RenderReadPixels(SDL_Renderer*, const SDL_Rect*, Uint32, void*, int);
void __real_SDL_RenderPresent(SDL_Renderer*);
}

namespace drawlist {
namespace {

// What is remembered of one live texture, enough to write its texture, tblend, tmod and tamod
// lines without asking SDL again. The mods start at 255, SDL's neutral value.
struct Known {
    int id = 0;
    int w = 0, h = 0;
    Uint32 format = 0;
    int access = 0;
    // Shared with State::uploads. A later upload puts a new surface here and never writes into the
    // old one, so a picture already queued keeps its content.
    std::shared_ptr<SDL_Surface> pixels;  // ARGB8888, the last whole content uploaded
    int blend = 0, r = 255, g = 255, b = 255, a = 255;
};

struct State {
    std::map<SDL_Texture*, Known> textures;
    // Goes up with each remembered texture and is not reset between frames, so an id never stands
    // for two textures, even when SDL reuses an address.
    int nextId = 0;
    bool recording = false;
    std::ostringstream ops;
    std::set<int> made;   // made during the recorded frame
    std::set<int> named;  // named by an op of the recorded frame
    // File names and pictures in the order they were queued. They stay in memory until endFrame,
    // so no PNG is written while a frame is being drawn.
    std::vector<std::pair<std::string, std::shared_ptr<SDL_Surface>>> uploads;
    // What the renderer was set to when the frame began.
    SDL_Color colour{0, 0, 0, 255};
    int blend = 0;
    bool clipped = false;
    SDL_Rect clip{};
    SDL_Texture* target = nullptr;
};

// Built on the first call, so it is ready whenever the first wrapped SDL call comes. There is no
// lock: drawing and recording must stay on one thread.
State& state() {
    static State s;
    return s;
}

std::shared_ptr<SDL_Surface> keep(SDL_Surface* surface) {
    return std::shared_ptr<SDL_Surface>(surface, SDL_FreeSurface);
}

// The conversion makes a new surface even when the format is already ARGB8888, so the result does
// not depend on the caller's pixels staying alive. A null surface gives a null pointer.
std::shared_ptr<SDL_Surface> copyOf(SDL_Surface* surface) {
    return surface ? keep(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) : nullptr;
}

// Looking up an id has a side effect: during a recording the texture is marked as named, which is
// what makes endFrame write a texture line for it. Null and unknown textures give -1.
int idOf(SDL_Texture* texture) {
    if (!texture) return -1;
    auto found = state().textures.find(texture);
    if (found == state().textures.end()) return -1;
    if (state().recording) state().named.insert(found->second.id);
    return found->second.id;
}

// The loader reads "-" back as id -1, which the player turns into a null texture, as for geometry
// of plain colour.
std::string idText(SDL_Texture* texture) {
    const int id = idOf(texture);
    return id < 0 ? "-" : std::to_string(id);
}

// For example, id 7 and upload 3 give "t7-3.png". The number keeps several pictures of one texture
// apart.
std::string fileFor(int id, size_t upload) { return "t" + std::to_string(id) + "-" + std::to_string(upload) + ".png"; }

// The format is written as a whole number, since the loader reads it into a Uint32. A 64 by 32
// ARGB8888 target texture with id 5 and no picture gives "texture 5 64 32 372645892 2 -".
void textureLine(std::ostream& out, const Known& known, const std::string& file) {
    out << "texture " << known.id << ' ' << known.w << ' ' << known.h << ' ' << known.format << ' ' << known.access
        << ' ' << file << '\n';
}

// Starts a fresh entry under a new id, dropping whatever was held for the same address. The
// reference points into a std::map, so it stays valid while other textures are added, until this
// one is erased.
Known& remember(SDL_Texture* texture) {
    Known& known = state().textures[texture];
    known = Known{};
    known.id = ++state().nextId;
    SDL_QueryTexture(texture, &known.format, &known.access, &known.w, &known.h);
    return known;
}

// Does nothing outside a recording, because endFrame writes the line of an earlier texture from
// its Known. Marking the id as made keeps endFrame from writing a second line for it.
void recordMade(const Known& known) {
    if (!state().recording) return;
    state().made.insert(known.id);
    std::string file = "-";
    if (known.pixels) {
        file = fileFor(known.id, state().uploads.size());
        state().uploads.emplace_back(file, known.pixels);
    }
    textureLine(state().ops, known, file);
}

std::ostream& op() { return state().ops; }
bool on() { return state().recording; }

}  // namespace

// Clears only what belongs to one frame. The known textures and the id counter stay, so the frame
// can name textures made before it.
void beginFrame() {
    State& s = state();
    s.ops.str("");
    s.made.clear();
    s.named.clear();
    s.uploads.clear();
    s.recording = true;
}

void endFrame(const std::string& folder, int width, int height) {
    State& s = state();
    s.recording = false;
    namespace fs = std::filesystem;
    fs::create_directories(folder);
    // Pictures of an earlier recording would otherwise stay beside the new ones, as their names
    // depend on ids and upload order. This must come before ops.txt is opened, since that file is
    // removed too.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".png" || entry.path().filename() == "ops.txt") fs::remove(entry.path());
    std::ofstream out(fs::path(folder) / "ops.txt");
    out << "size " << width << ' ' << height << '\n';
    // Textures the frame names but did not make: as they were when it began.
    for (const auto& [texture, known] : s.textures) {
        // Textures made during the frame already have their line among the recorded ops, at the
        // point where they were made.
        if (!s.named.count(known.id) || s.made.count(known.id)) continue;
        std::string file = "-";
        if (known.pixels) {
            file = fileFor(known.id, 0);
            IMG_SavePNG(known.pixels.get(), (fs::path(folder) / file).c_str());
        }
        textureLine(out, known, file);
        out << "tblend " << known.id << ' ' << known.blend << '\n';
        out << "tmod " << known.id << ' ' << known.r << ' ' << known.g << ' ' << known.b << '\n';
        out << "tamod " << known.id << ' ' << known.a << '\n';
    }
    // This line also ends the run of texture lines that Player handles once in its constructor.
    // Without a line of another kind here, a texture made at the very start of the frame would
    // count as setup and drop out of the timed replay.
    out << "colour " << int(s.colour.r) << ' ' << int(s.colour.g) << ' ' << int(s.colour.b) << ' ' << int(s.colour.a)
        << '\n';
    out << "blend " << s.blend << '\n';
    if (s.target) out << "target " << s.textures[s.target].id << '\n';
    if (s.clipped)
        out << "clip " << s.clip.x << ' ' << s.clip.y << ' ' << s.clip.w << ' ' << s.clip.h << '\n';
    else
        out << "clip none\n";
    out << s.ops.str();
    for (const auto& [file, pixels] : s.uploads) IMG_SavePNG(pixels.get(), (fs::path(folder) / file).c_str());
}

}  // namespace drawlist

using namespace drawlist;

namespace {
// Serves both SDL_Rect and SDL_FRect. The leading space lets it follow an id directly, and the
// loader reads "-" as "no source", meaning the whole texture.
template <class R>
void rectText(std::ostream& out, const R* rect) {
    if (!rect)
        out << " -";
    else
        out << ' ' << rect->x << ' ' << rect->y << ' ' << rect->w << ' ' << rect->h;
}
}  // namespace

extern "C" {

SDL_Texture* __wrap_SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    SDL_Texture* texture = __real_SDL_CreateTexture(renderer, format, access, w, h);
    // A texture made this way has no picture yet, so its line ends in "-" and update lines bring
    // its pixels.
    if (texture) recordMade(remember(texture));
    return texture;
}

SDL_Texture* __wrap_SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = __real_SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) return texture;
    Known& known = remember(texture);
    known.pixels = copyOf(surface);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    // SDL takes the blend mode over from the surface, so it is asked for here. The replay makes
    // the texture with SDL_CreateTexture, which knows no surface, hence the tblend line below.
    SDL_GetTextureBlendMode(texture, &mode);
    known.blend = mode;
    if (on()) {
        recordMade(known);
        op() << "tblend " << known.id << ' ' << known.blend << '\n';
    }
    return texture;
}

int __wrap_SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    const int result = __real_SDL_UpdateTexture(texture, rect, pixels, pitch);
    auto found = state().textures.find(texture);
    // An update line names one picture and no position, so it can only stand for an upload of the
    // whole texture, which is what a null rect means.
    if (found != state().textures.end() && !rect) {
        Known& known = found->second;
        // The view only borrows the caller's pixels, so they are copied before the call returns;
        // freeing the view leaves them alone.
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(pixels), known.w, known.h, 32, pitch,
                                                               known.format);
        known.pixels = copyOf(view);
        SDL_FreeSurface(view);
        if (on()) {
            // Counting from 1 keeps clear of number 0, which endFrame uses for a texture the frame
            // did not make. The first upload of such a texture with id 7 can be "t7-1.png", never
            // "t7-0.png".
            const std::string file = fileFor(known.id, state().uploads.size() + 1);
            state().uploads.emplace_back(file, known.pixels);
            op() << "update " << idText(texture) << ' ' << file << '\n';
        }
    }
    return result;
}

void __wrap_SDL_DestroyTexture(SDL_Texture* texture) {
    // The id has to be looked up before the entry is erased. Erasing matters because SDL may give
    // the same address to a later texture.
    if (on()) op() << "destroy " << idText(texture) << '\n';
    state().textures.erase(texture);
    __real_SDL_DestroyTexture(texture);
}

int __wrap_SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode mode) {
    // Kept up to date outside a recording too, since endFrame writes these values for textures
    // made long before the frame.
    if (auto found = state().textures.find(texture); found != state().textures.end()) found->second.blend = mode;
    if (on()) op() << "tblend " << idText(texture) << ' ' << int(mode) << '\n';
    return __real_SDL_SetTextureBlendMode(texture, mode);
}

int __wrap_SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
    if (auto found = state().textures.find(texture); found != state().textures.end())
        found->second.r = r, found->second.g = g, found->second.b = b;
    if (on()) op() << "tmod " << idText(texture) << ' ' << int(r) << ' ' << int(g) << ' ' << int(b) << '\n';
    return __real_SDL_SetTextureColorMod(texture, r, g, b);
}

int __wrap_SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 a) {
    if (auto found = state().textures.find(texture); found != state().textures.end()) found->second.a = a;
    if (on()) op() << "tamod " << idText(texture) << ' ' << int(a) << '\n';
    return __real_SDL_SetTextureAlphaMod(texture, a);
}

int __wrap_SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    state().colour = {r, g, b, a};
    // Uint8 is a character type to a stream: without int(), 65 would be written as "A" and the
    // loader could not read it as a number.
    if (on()) op() << "colour " << int(r) << ' ' << int(g) << ' ' << int(b) << ' ' << int(a) << '\n';
    return __real_SDL_SetRenderDrawColor(renderer, r, g, b, a);
}

int __wrap_SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode mode) {
    state().blend = mode;
    if (on()) op() << "blend " << int(mode) << '\n';
    return __real_SDL_SetRenderDrawBlendMode(renderer, mode);
}

int __wrap_SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    state().clipped = rect != nullptr;
    if (rect) state().clip = *rect;
    if (on()) {
        if (rect)
            op() << "clip " << rect->x << ' ' << rect->y << ' ' << rect->w << ' ' << rect->h << '\n';
        else
            op() << "clip none\n";
    }
    return __real_SDL_RenderSetClipRect(renderer, rect);
}

int __wrap_SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
    state().target = texture;
    // "none" is the word the loader turns into NoTarget. Going through idText also marks the
    // target as named, so its texture line is written even if the frame never copies from it.
    if (on()) op() << "target " << (texture ? idText(texture) : "none") << '\n';
    return __real_SDL_SetRenderTarget(renderer, texture);
}

int __wrap_SDL_RenderClear(SDL_Renderer* renderer) {
    if (on()) op() << "clear\n";
    return __real_SDL_RenderClear(renderer);
}

int __wrap_SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
    if (on() && rect) op() << "fill " << rect->x << ' ' << rect->y << ' ' << rect->w << ' ' << rect->h << '\n';
    return __real_SDL_RenderFillRectF(renderer, rect);
}

int __wrap_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                          const SDL_Rect* target) {
    if (on()) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        const SDL_Rect whole{0, 0, w, h};
        op() << "copy " << idText(texture);
        rectText(op(), source);
        // The copy line has no form for a missing target, so the full output is spelled out: on a
        // 640 by 1136 output, "copy 12 - 0 0 640 1136".
        rectText(op(), target ? target : &whole);
        op() << '\n';
    }
    return __real_SDL_RenderCopy(renderer, texture, source, target);
}

int __wrap_SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                           const SDL_FRect* target) {
    if (on() && target) {
        op() << "copyf " << idText(texture);
        rectText(op(), source);
        rectText(op(), target);
        op() << '\n';
    }
    return __real_SDL_RenderCopyF(renderer, texture, source, target);
}

int __wrap_SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                             const SDL_FRect* target, double angle, const SDL_FPoint* centre, SDL_RendererFlip flip) {
    if (on() && target) {
        op() << "copyex " << idText(texture);
        rectText(op(), source);
        rectText(op(), target);
        // The loader puts these after the target's four numbers, as v[8] and v[9]. A quarter turn
        // without a flip ends in "90 0".
        op() << ' ' << angle << ' ' << int(flip) << '\n';
    }
    return __real_SDL_RenderCopyExF(renderer, texture, source, target, angle, centre, flip);
}

int __wrap_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                              const int* indices, int indexCount) {
    // The geom line holds plain vertices, three to a triangle, and has no place for indices. Each
    // vertex takes eight numbers, so a rectangle of two triangles writes 6 × 8 = 48.
    if (on() && !indices) {
        op() << "geom " << idText(texture) << ' ' << count;
        for (int i = 0; i < count; ++i) {
            const SDL_Vertex& v = vertices[i];
            op() << ' ' << v.position.x << ' ' << v.position.y << ' ' << int(v.color.r) << ' ' << int(v.color.g)
                 << ' ' << int(v.color.b) << ' ' << int(v.color.a) << ' ' << v.tex_coord.x << ' ' << v.tex_coord.y;
        }
        op() << '\n';
    }
    return __real_SDL_RenderGeometry(renderer, texture, vertices, count, indices, indexCount);
}

int __wrap_SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels,
                                int pitch) {
    if (on()) {
        // The height comes from the rect, else from the current render target, else from the
        // renderer's output.
        int h = rect ? rect->h : 0;
        if (!rect && SDL_GetRenderTarget(renderer))
            SDL_QueryTexture(SDL_GetRenderTarget(renderer), nullptr, nullptr, nullptr, &h);
        else if (!rect)
            SDL_GetRendererOutputSize(renderer, nullptr, &h);
        // The width is the row length in pixels at 4 bytes each: a pitch of 2560 gives 640. The
        // player sizes its own buffer from these two numbers.
        op() << "read " << pitch / 4 << ' ' << h << '\n';
    }
    return __real_SDL_RenderReadPixels(renderer, rect, format, pixels, pitch);
}

void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
    // Presenting does not end a recording; only endFrame does. One list can therefore hold several
    // frames, as the 30 of hud-60-rows.
    if (on()) op() << "present\n";
    __real_SDL_RenderPresent(renderer);
}

}  // extern "C"
