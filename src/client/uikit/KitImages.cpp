#include "client/uikit/KitImages.h"

#include <stdexcept>

#include "client/Platform.h"
#include "engine/display/Stage.h"

namespace client {

engine::Handle<engine::Image> newKitImage(engine::Group* parent, const std::string& path) {
    auto& stage = client::stage();
    if (!stage.assets().resolve(path)) throw std::invalid_argument("image path refused: " + path);
    auto image = stage.newImage(parent, path);
    if (!image) throw std::runtime_error("image could not be made: " + path);
    return image;
}

}  // namespace client
