#pragma once
#include <filesystem>
#include <string>

namespace engine {

// An image as the tree knows it: the path it was asked by, the file it resolved to (empty when the
// path was refused) and its natural size. A placeholder has no readable file: the renderer draws a
// visible stand-in of the natural size instead.
struct ImageSource {
    std::string path;
    std::filesystem::path file;
    int width = 0;
    int height = 0;
    bool placeholder = true;
    // Art that is mostly see-through over what lies under it (a cloud, a shadow, a glow), as the size
    // manifest marks it: its placeholder must not hide what it covers.
    bool overlay = false;
};

}  // namespace engine
