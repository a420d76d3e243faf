#pragma once
#include <memory>

#include "engine/assets/ImageSource.h"
#include "engine/display/ImageSheet.h"
#include "engine/display/Shape.h"

namespace engine {

// A picture: a whole image file, or one frame of an image sheet. Its size starts at the natural
// size (of the image or of the frame) and may be changed; the picture is stretched to it.
class Image : public Shape {
public:
    explicit Image(ImageSource source);
    Image(std::shared_ptr<ImageSheet> sheet, int frame);

    const ImageSource& source() const;
    const std::shared_ptr<ImageSheet>& sheet() const { return sheet_; }
    int frame() const { return frame_; }
    // Shows another frame of the sheet; the size stays (the frames of a button are alike).
    void setFrame(int frame);
    // The part of the source image shown, in its pixels.
    SheetFrame sourceRect() const;
    // Draw a visible stand-in: the file is missing or unreadable (or the frame does not exist).
    bool isPlaceholder() const;
    // The source's file and path as one number, worked out once: the source never changes, and the
    // drawer looks at it every frame a window may show.
    uint64_t sourceKey() const { return sourceKey_; }

private:
    ImageSource source_;
    std::shared_ptr<ImageSheet> sheet_;
    int frame_ = 0;
    uint64_t sourceKey_ = 0;
};

}  // namespace engine
