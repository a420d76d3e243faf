/*
 * Turns a path into an image handle that is never empty on return, since both failures throw.
 */
#include "client/uikit/KitImages.h"

#include <stdexcept>

#include "client/Platform.h"
#include "engine/display/Stage.h"
#include "engine/records/Bounded.h"

namespace client {

engine::Handle<engine::Image> newKitImage(engine::Group* parent, const std::string& path) {
    auto& stage = client::stage();
    // Checked before newImage, so a refused path adds nothing to the parent.
    if (!stage.assets().resolve(path)) throw std::invalid_argument("image path refused: " + engine::records::quoted(path));
    auto image = stage.newImage(parent, path);
    if (!image) throw std::runtime_error("image could not be made: " + engine::records::quoted(path));
    return image;
}

}  // namespace client
