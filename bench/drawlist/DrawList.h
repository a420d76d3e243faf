// A recorded frame: the SDL calls one frame of the client made, with the pixels of every texture it
// used, replayed by bare SDL calls on a software renderer of the same size. The replay is the peer
// the client's own frame is measured against (bench/drawlist/README.md says how a list was made).
//
// A list is a folder holding "ops.txt" and the textures as PNG files:
//   size <w> <h>
//   texture <id> <w> <h> <format> <access> <file|->   a texture made before or during the frame
//   update <id> <file>                                  its pixels replaced (SDL_UpdateTexture)
//   tblend|tmod|tamod <id> <values>                     its blend mode, colour and alpha mods
//   colour r g b a / blend <mode> / clip x y w h|none / target <id|none>
//   clear / fill x y w h / copy <id> <src|-> <dst> / copyf … / copyex … <angle> <flip>
//   geom <id|-> <n> then n × (x y r g b a u v) / read <w> <h> / destroy <id> / present
#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace drawlist {

struct Op {
    enum Kind {
        Texture, Update, TextureBlend, TextureMod, TextureAlphaMod, Colour, Blend, Clip, NoClip, Target, NoTarget,
        Clear, Fill, Copy, CopyF, CopyEx, Geometry, Read, Destroy, Present
    } kind;
    int id = -1;
    std::array<float, 11> v{};  // the numbers of the line, in order
    bool noSource = false;
    std::vector<SDL_Vertex> vertices;
    int pixels = -1;  // index into Frame::pictures for Texture and Update
    Uint32 format = 0;  // a texture's pixel format and access, exact (a float would round them)
    int access = 0;
};

struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> argb;  // ARGB8888
};

struct Frame {
    int width = 0, height = 0;
    std::vector<Op> ops;
    std::vector<Picture> pictures;
    int maxId = 0;
};

inline Picture loadPicture(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) throw std::runtime_error("cannot read " + file.string());
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) throw std::runtime_error("cannot convert " + file.string());
    Picture picture{argb->w, argb->h, std::vector<uint32_t>(size_t(argb->w) * argb->h)};
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(picture.argb.data() + size_t(y) * argb->w, static_cast<uint8_t*>(argb->pixels) + y * argb->pitch,
                    size_t(argb->w) * 4);
    SDL_FreeSurface(argb);
    return picture;
}

inline Frame load(const std::filesystem::path& folder) {
    std::ifstream in(folder / "ops.txt");
    if (!in) throw std::runtime_error("no draw list in " + folder.string());
    Frame frame;
    std::string line;
    auto numbers = [](std::istringstream& words, Op& op, int count) {
        for (int i = 0; i < count; ++i) words >> op.v[size_t(i)];
    };
    auto picture = [&](const std::string& file) {
        frame.pictures.push_back(loadPicture(folder / file));
        return int(frame.pictures.size()) - 1;
    };
    auto textureId = [&](std::istringstream& words, Op& op) {
        std::string id;
        words >> id;
        op.id = id == "-" ? -1 : std::stoi(id);
        if (op.id > frame.maxId) frame.maxId = op.id;
    };
    auto source = [&](std::istringstream& words, Op& op) {
        std::string first;
        words >> first;
        if (first == "-") {
            op.noSource = true;
            return;
        }
        op.v[0] = std::stof(first);
        for (int i = 1; i < 4; ++i) words >> op.v[size_t(i)];
    };
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        Op op{};
        if (word == "size") {
            words >> frame.width >> frame.height;
            continue;
        } else if (word == "texture") {
            op.kind = Op::Texture;
            textureId(words, op);
            numbers(words, op, 2);  // w h
            words >> op.format >> op.access;
            std::string file;
            words >> file;
            if (file != "-") op.pixels = picture(file);
        } else if (word == "update") {
            op.kind = Op::Update;
            textureId(words, op);
            std::string file;
            words >> file;
            op.pixels = picture(file);
        } else if (word == "tblend" || word == "tamod") {
            op.kind = word == "tblend" ? Op::TextureBlend : Op::TextureAlphaMod;
            textureId(words, op);
            numbers(words, op, 1);
        } else if (word == "tmod") {
            op.kind = Op::TextureMod;
            textureId(words, op);
            numbers(words, op, 3);
        } else if (word == "colour") {
            op.kind = Op::Colour;
            numbers(words, op, 4);
        } else if (word == "blend") {
            op.kind = Op::Blend;
            numbers(words, op, 1);
        } else if (word == "clip") {
            std::string first;
            words >> first;
            op.kind = first == "none" ? Op::NoClip : Op::Clip;
            if (op.kind == Op::Clip) {
                op.v[0] = std::stof(first);
                for (int i = 1; i < 4; ++i) words >> op.v[size_t(i)];
            }
        } else if (word == "target") {
            std::string id;
            words >> id;
            op.kind = id == "none" ? Op::NoTarget : Op::Target;
            if (op.kind == Op::Target) op.id = std::stoi(id);
        } else if (word == "clear") {
            op.kind = Op::Clear;
        } else if (word == "fill") {
            op.kind = Op::Fill;
            numbers(words, op, 4);
        } else if (word == "copy" || word == "copyf" || word == "copyex") {
            op.kind = word == "copy" ? Op::Copy : word == "copyf" ? Op::CopyF : Op::CopyEx;
            textureId(words, op);
            source(words, op);
            for (int i = 4; i < (op.kind == Op::CopyEx ? 10 : 8); ++i) words >> op.v[size_t(i)];
        } else if (word == "geom") {
            op.kind = Op::Geometry;
            textureId(words, op);
            int count = 0;
            words >> count;
            op.vertices.resize(size_t(count));
            for (auto& vertex : op.vertices) {
                int r, g, b, a;
                words >> vertex.position.x >> vertex.position.y >> r >> g >> b >> a >> vertex.tex_coord.x >>
                    vertex.tex_coord.y;
                vertex.color = SDL_Color{Uint8(r), Uint8(g), Uint8(b), Uint8(a)};
            }
        } else if (word == "read") {
            op.kind = Op::Read;
            numbers(words, op, 2);
        } else if (word == "destroy") {
            op.kind = Op::Destroy;
            textureId(words, op);
        } else if (word == "present") {
            op.kind = Op::Present;
        } else {
            continue;
        }
        frame.ops.push_back(std::move(op));
    }
    return frame;
}

// Replays a frame on a renderer again and again. Textures made during the frame are made again each
// time, as the client made them; those made before it are made once, outside the timing.
class Player {
public:
    Player(SDL_Renderer* renderer, const Frame& frame)
        : renderer_(renderer), frame_(frame), textures_(size_t(frame.maxId) + 1, nullptr) {
        // Textures that exist at the start of the frame are the first run of texture lines.
        for (firstOp_ = 0; firstOp_ < frame.ops.size(); ++firstOp_) {
            const Op& op = frame.ops[firstOp_];
            if (op.kind == Op::Texture)
                make(op);
            else if (op.kind == Op::TextureBlend || op.kind == Op::TextureMod || op.kind == Op::TextureAlphaMod)
                run(op);
            else
                break;
        }
        readBuffer_.resize(size_t(frame.width) * frame.height);
    }
    ~Player() {
        for (SDL_Texture* texture : textures_)
            if (texture) SDL_DestroyTexture(texture);
    }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void play() {
        for (size_t i = firstOp_; i < frame_.ops.size(); ++i) run(frame_.ops[i]);
    }

private:
    void make(const Op& op) {
        SDL_Texture*& texture = textures_[size_t(op.id)];
        if (texture) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer_, op.format, op.access, int(op.v[0]), int(op.v[1]));
        if (!texture) throw std::runtime_error(std::string("a recorded texture cannot be made: ") + SDL_GetError());
        if (texture && op.pixels >= 0) upload(texture, frame_.pictures[size_t(op.pixels)]);
    }
    void upload(SDL_Texture* texture, const Picture& picture) {
        SDL_UpdateTexture(texture, nullptr, picture.argb.data(), picture.w * 4);
    }
    static SDL_FRect frect(const Op& op, size_t at) { return {op.v[at], op.v[at + 1], op.v[at + 2], op.v[at + 3]}; }
    static SDL_Rect rect(const Op& op, size_t at) {
        return {int(op.v[at]), int(op.v[at + 1]), int(op.v[at + 2]), int(op.v[at + 3])};
    }
    SDL_Texture* texture(const Op& op) const { return op.id >= 0 ? textures_[size_t(op.id)] : nullptr; }

    void run(const Op& op) {
        switch (op.kind) {
            case Op::Texture: make(op); break;
            case Op::Update:
                if (SDL_Texture* t = texture(op)) upload(t, frame_.pictures[size_t(op.pixels)]);
                break;
            case Op::TextureBlend: SDL_SetTextureBlendMode(texture(op), SDL_BlendMode(int(op.v[0]))); break;
            case Op::TextureMod: SDL_SetTextureColorMod(texture(op), Uint8(op.v[0]), Uint8(op.v[1]), Uint8(op.v[2])); break;
            case Op::TextureAlphaMod: SDL_SetTextureAlphaMod(texture(op), Uint8(op.v[0])); break;
            case Op::Colour:
                SDL_SetRenderDrawColor(renderer_, Uint8(op.v[0]), Uint8(op.v[1]), Uint8(op.v[2]), Uint8(op.v[3]));
                break;
            case Op::Blend: SDL_SetRenderDrawBlendMode(renderer_, SDL_BlendMode(int(op.v[0]))); break;
            case Op::Clip: {
                const SDL_Rect clip = rect(op, 0);
                SDL_RenderSetClipRect(renderer_, &clip);
                break;
            }
            case Op::NoClip: SDL_RenderSetClipRect(renderer_, nullptr); break;
            case Op::Target: SDL_SetRenderTarget(renderer_, texture(op)); break;
            case Op::NoTarget: SDL_SetRenderTarget(renderer_, nullptr); break;
            case Op::Clear: SDL_RenderClear(renderer_); break;
            case Op::Fill: {
                const SDL_FRect area = frect(op, 0);
                SDL_RenderFillRectF(renderer_, &area);
                break;
            }
            case Op::Copy: {
                const SDL_Rect source = rect(op, 0), target = rect(op, 4);
                SDL_RenderCopy(renderer_, texture(op), op.noSource ? nullptr : &source, &target);
                break;
            }
            case Op::CopyF:
            case Op::CopyEx: {
                const SDL_Rect source = rect(op, 0);
                const SDL_FRect target = frect(op, 4);
                if (op.kind == Op::CopyF)
                    SDL_RenderCopyF(renderer_, texture(op), op.noSource ? nullptr : &source, &target);
                else
                    SDL_RenderCopyExF(renderer_, texture(op), op.noSource ? nullptr : &source, &target, op.v[8],
                                      nullptr, SDL_RendererFlip(int(op.v[9])));
                break;
            }
            case Op::Geometry:
                SDL_RenderGeometry(renderer_, texture(op), op.vertices.data(), int(op.vertices.size()), nullptr, 0);
                break;
            case Op::Read: {
                const int w = int(op.v[0]), h = int(op.v[1]);
                if (size_t(w) * h > readBuffer_.size()) readBuffer_.resize(size_t(w) * h);
                SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, readBuffer_.data(), w * 4);
                break;
            }
            case Op::Destroy:
                if (SDL_Texture*& t = textures_[size_t(op.id)]) {
                    SDL_DestroyTexture(t);
                    t = nullptr;
                }
                break;
            case Op::Present: SDL_RenderPresent(renderer_); break;
        }
    }

    SDL_Renderer* renderer_;
    const Frame& frame_;
    std::vector<SDL_Texture*> textures_;
    std::vector<uint32_t> readBuffer_;
    size_t firstOp_ = 0;
};

}  // namespace drawlist

namespace drawlist {

// A software renderer on an RGB surface in memory, as the client's headless renderer makes it.
class BareSurface {
public:
    BareSurface(int width, int height) {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
    }
    ~BareSurface() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    BareSurface(const BareSurface&) = delete;
    BareSurface& operator=(const BareSurface&) = delete;
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace drawlist
