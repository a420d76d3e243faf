#pragma once
#include <memory>
#include <vector>

#include "engine/assets/ImageSource.h"

namespace engine {

// A frame of a sheet in the sheet image's pixels.
struct SheetFrame {
    int x = 0, y = 0, width = 0, height = 0;
};

// One image cut into frames. Frame numbers start at 1.
class ImageSheet {
public:
    // Uniform frames of frameWidth × frameHeight, row by row from the top-left.
    static std::shared_ptr<ImageSheet> uniform(ImageSource source, int frameWidth, int frameHeight, int numFrames);
    static std::shared_ptr<ImageSheet> explicitFrames(ImageSource source, std::vector<SheetFrame> frames);

    ImageSheet(ImageSource source, std::vector<SheetFrame> frames)
        : source_(std::move(source)), frames_(std::move(frames)) {}

    const ImageSource& source() const { return source_; }
    int frameCount() const { return static_cast<int>(frames_.size()); }
    bool hasFrame(int number) const { return number >= 1 && number <= frameCount(); }
    // An unknown number gives an empty frame.
    SheetFrame frame(int number) const { return hasFrame(number) ? frames_[number - 1] : SheetFrame{}; }

private:
    ImageSource source_;
    std::vector<SheetFrame> frames_;
};

}  // namespace engine
