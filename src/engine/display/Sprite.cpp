#include "engine/display/Sprite.h"

#include <algorithm>

namespace engine {

Sprite::Sprite(EventLoop& loop, std::shared_ptr<ImageSheet> sheet, std::vector<SpriteSequence> sequences)
    : Shape(NodeKind::Sprite, 0, 0), loop_(loop), sheet_(std::move(sheet)), sequences_(std::move(sequences)) {
    if (!sheet_) sheet_ = std::make_shared<ImageSheet>(ImageSource{}, std::vector<SheetFrame>{});
    if (sequences_.empty()) {
        SpriteSequence all;
        all.count = std::max(1, sheet_->frameCount());
        sequences_.push_back(std::move(all));
    }
    const SheetFrame first = sheet_->frame(sheetFrame());
    width_ = first.width;
    height_ = first.height;
    (void)watch();  // its life's token made now, so playing (the map's monsters as it glides) allocates nothing
}

Sprite::~Sprite() = default;

const SpriteSequence* Sprite::current() const { return &sequences_[sequenceIndex_]; }

const std::string& Sprite::sequence() const { return current()->name; }

int Sprite::numFrames() const {
    const SpriteSequence* seq = current();
    return seq->frames.empty() ? std::max(1, seq->count) : static_cast<int>(seq->frames.size());
}

int Sprite::sheetFrame() const {
    const SpriteSequence* seq = current();
    return seq->frames.empty() ? seq->start + index_ - 1 : seq->frames[index_ - 1];
}

void Sprite::play() {
    if (playing_ || isRemoved()) return;
    playing_ = true;
    playStartMs_ = loop_.now();
    startIndex_ = index_;
    // Stepped while it plays, and no longer than the sprite lives: a paused one (most of the map's
    // monsters, resting in its pool of cells) costs the frames nothing, and playing allocates nothing.
    loop_.startStepping(*this, watch());
}

void Sprite::pause() {
    playing_ = false;
    loop_.stopStepping(*this);
}

void Sprite::setSequence(const std::string& sequenceName) {
    auto it = std::find_if(sequences_.begin(), sequences_.end(),
                           [&](const SpriteSequence& s) { return s.name == sequenceName; });
    if (it == sequences_.end()) return;
    sequenceIndex_ = static_cast<size_t>(it - sequences_.begin());
    setFrame(1);
}

void Sprite::setFrame(int index) {
    index_ = std::clamp(index, 1, numFrames());
    playStartMs_ = loop_.now();
    startIndex_ = index_;
}

void Sprite::stepFrame(int64_t nowMs) {
    if (!playing_) return;
    const SpriteSequence* seq = current();
    const int frames = numFrames();
    const int64_t perFrame = std::max<int64_t>(1, seq->timeMs / frames);
    const int64_t shown = startIndex_ - 1 + (nowMs - playStartMs_) / perFrame;
    if (seq->loopCount > 0 && shown >= static_cast<int64_t>(frames) * seq->loopCount) {
        index_ = frames;
        pause();
        return;
    }
    index_ = static_cast<int>(shown % frames) + 1;
}

void Sprite::onRemove() { pause(); }

}  // namespace engine
