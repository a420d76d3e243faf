/*
 * Returns the directory a build-time macro names, as a new path.
 */
#include "engine/assets/BuiltInAssets.h"

namespace engine {

std::filesystem::path builtInAssetsDirectory() { return BRENVALE_DEFAULT_ASSETS; }

}  // namespace engine
