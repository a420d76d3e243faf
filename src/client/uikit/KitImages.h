#pragma once
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Image.h"

namespace client {

// A picture by its path inside the resource directory (a placeholder of its natural size while the
// art is absent). A path that would leave the directory, as one built from a bad server id can, is
// refused: this throws, and the guarded builder that asked reports it and makes nothing.
engine::Handle<engine::Image> newKitImage(engine::Group* parent, const std::string& path);

}  // namespace client
