/*
 * Shows either a whole image file or one frame of a shared sheet. A non-null sheet_ marks the
 * second case, and source() and sourceRect() choose by it.
 */
#include "engine/display/Image.h"

#include <functional>

namespace engine {

namespace {
uint64_t keyOf(const ImageSource& source) {
    const uint64_t file = std::hash<std::string>{}(source.file.native());
    const uint64_t path = std::hash<std::string>{}(source.path);
    // The mix is not symmetric, so swapping file and path generally changes the key; different
    // sources can still collide.
    return file ^ (path * 0x9E3779B97F4A7C15ull + (file << 6) + (file >> 2));
}
}  // namespace

Image::Image(ImageSource source)
    : Shape(NodeKind::Image, source.width, source.height), source_(std::move(source)), sourceKey_(keyOf(source_)) {}

Image::Image(std::shared_ptr<ImageSheet> sheet, int frame)
    : Shape(NodeKind::Image, 0, 0), sheet_(std::move(sheet)), frame_(frame) {
    // An empty sheet replaces null, so the object still counts as sheet-based and isPlaceholder()
    // reports true.
    if (!sheet_) sheet_ = std::make_shared<ImageSheet>(ImageSource{}, std::vector<SheetFrame>{});
    const SheetFrame shown = sheet_->frame(frame_);
    width_ = shown.width;
    height_ = shown.height;
    sourceKey_ = keyOf(sheet_->source());
}

const ImageSource& Image::source() const { return sheet_ ? sheet_->source() : source_; }

void Image::setFrame(int frame) { frame_ = frame; }

SheetFrame Image::sourceRect() const {
    if (sheet_) return sheet_->frame(frame_);
    return {0, 0, source_.width, source_.height};
}

bool Image::isPlaceholder() const { return source().placeholder || (sheet_ && !sheet_->hasFrame(frame_)); }

}  // namespace engine
