#pragma once
#include <string>

namespace drawlist {
// The SDL calls between the two go into the draw list written to `folder` (DrawList.h).
void beginFrame();
void endFrame(const std::string& folder, int width, int height);
}  // namespace drawlist
