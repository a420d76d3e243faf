#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/ImageSheet.h"
#include "engine/display/Shape.h"
#include "engine/loop/EventLoop.h"

namespace engine {

// A named run of sheet frames: `count` frames from `start`, or the listed `frames`, shown over
// `timeMs`; `loopCount` 0 loops for ever. A sequence with its own `sheet` takes its frames from it,
// the others from the sprite's sheet.
struct SpriteSequence {
    std::string name;
    int start = 1;
    int count = 1;
    std::vector<int> frames;
    int64_t timeMs = 1000;
    int loopCount = 0;
    std::shared_ptr<ImageSheet> sheet;
};

// An animated image. While playing it steps on the loop's frames; it stops at the last frame of
// its last loop. Its box is the size of the first frame of its sheet unless set.
class Sprite : public Shape, private FrameStepper {
public:
    Sprite(EventLoop& loop, std::shared_ptr<ImageSheet> sheet, std::vector<SpriteSequence> sequences);
    ~Sprite() override;

    void play();
    void pause();
    bool isPlaying() const { return playing_; }
    // Switches to the named sequence at its first frame (unknown names are ignored); does not play.
    void setSequence(const std::string& sequenceName);
    // Shows the sequence's frame by its 1-based index.
    void setFrame(int index);

    const std::string& sequence() const;
    int frame() const { return index_; }        // 1-based index within the sequence
    int numFrames() const;                       // frames in the current sequence
    int sheetFrame() const;                      // the frame of the sheet shown now
    // The sheet the current sequence shows.
    const std::shared_ptr<ImageSheet>& sheet() const { return current()->sheet ? current()->sheet : sheet_; }
    SheetFrame sourceRect() const { return sheet()->frame(sheetFrame()); }

protected:
    void onRemove() override;

private:
    void stepFrame(int64_t nowMs) override;
    const SpriteSequence* current() const;

    EventLoop& loop_;
    std::shared_ptr<ImageSheet> sheet_;
    std::vector<SpriteSequence> sequences_;
    size_t sequenceIndex_ = 0;
    int index_ = 1;
    bool playing_ = false;
    int64_t playStartMs_ = 0;
    int startIndex_ = 1;
};

}  // namespace engine
