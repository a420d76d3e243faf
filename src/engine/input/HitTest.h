#pragma once
#include <memory>
#include <vector>

namespace engine {

class DisplayObject;
class Group;

// What takes a touch at a point of the stage, topmost first: every object whose hit shape holds
// the point, and every group one of whose children is hit, in reverse paint order. Objects that
// are hidden or at alpha 0 (and not hit-testable) are skipped with their children; a container,
// or a group with a mask, hits nothing outside its box.
std::vector<std::shared_ptr<DisplayObject>> hitTest(const Group& root, double x, double y);
// The same into `out` (emptied first), so a caller asking every frame keeps its storage.
void hitTest(const Group& root, double x, double y, std::vector<std::shared_ptr<DisplayObject>>& out);

// Whether the point of the stage lies on the object's own hit shape (children not counted).
bool hitsShape(const DisplayObject& node, double x, double y);

}  // namespace engine
