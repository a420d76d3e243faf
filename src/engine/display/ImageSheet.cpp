#include "engine/display/ImageSheet.h"

#include <algorithm>

namespace engine {

std::shared_ptr<ImageSheet> ImageSheet::uniform(ImageSource source, int frameWidth, int frameHeight, int numFrames) {
    std::vector<SheetFrame> frames;
    // A placeholder sheet may be narrower than a frame; it still has one frame per row then.
    const int perRow = std::max(1, frameWidth > 0 ? source.width / frameWidth : 1);
    for (int i = 0; i < numFrames; ++i)
        frames.push_back({(i % perRow) * frameWidth, (i / perRow) * frameHeight, frameWidth, frameHeight});
    return std::make_shared<ImageSheet>(std::move(source), std::move(frames));
}

std::shared_ptr<ImageSheet> ImageSheet::explicitFrames(ImageSource source, std::vector<SheetFrame> frames) {
    return std::make_shared<ImageSheet>(std::move(source), std::move(frames));
}

}  // namespace engine
