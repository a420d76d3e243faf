#pragma once
#include <filesystem>

namespace engine {

// The asset directory this build was made with. Only its one source file knows the path, so the
// rest of the build compiles the same in every checkout.
std::filesystem::path builtInAssetsDirectory();

}  // namespace engine
