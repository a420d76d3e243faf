#pragma once
#include <optional>
#include <string>

#include "engine/display/Color.h"
#include "engine/display/Image.h"

// Pictures of the map that are named from server values, and the ground's look without art.
namespace client::mapart {

// A picture path built from a server value: `prefix` + value + `suffix` when the value is a plain
// name (letters, digits, '_', '-'); otherwise nothing, and the refusal is reported under `label`.
std::optional<std::string> pictureFrom(const char* label, const std::string& prefix, const std::string& value,
                                       const std::string& suffix = ".png");

// The tint of a ground picture: none over real art; without art (a placeholder) a shade of green
// by ground frame, so the map can still be read.
engine::Color groundTint(const engine::Image& ground, int frame);

}  // namespace client::mapart
