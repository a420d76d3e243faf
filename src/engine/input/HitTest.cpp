/*
 * Walks the tree from a group down, taking the point into each node's coordinates through the
 * transform built up on the way. Children are tried last-drawn first and a hit group is added
 * after them, which puts the topmost object first. hitsShape() tests one object without the walk,
 * and without looking at its visibility.
 */
#include "engine/input/HitTest.h"

#include "engine/display/Group.h"

namespace engine {

namespace {
bool takesTouch(const DisplayObject& node) {
    return !node.isRemoved() && ((node.isVisible && node.alpha > 0) || node.isHitTestable);
}

bool visit(const std::shared_ptr<DisplayObject>& node, const Transform2D& parentTransform, double x, double y,
           std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (!takesTouch(*node)) return false;
    const Transform2D transform = parentTransform * node->localTransform();
    // A node scaled to 0 has no inverse and covers no area, so neither it nor its children can be
    // hit.
    if (!transform.invertible()) return false;
    const Point local = transform.unmap(x, y);
    const Group* group = Group::from(node.get());
    if (!group) {
        if (!node->containsLocal(local.x, local.y)) return false;
        out.push_back(node);
        return true;
    }
    if (node->kind() == NodeKind::Container && !node->containsLocal(local.x, local.y)) return false;
    if (group->hasMask() && !group->maskBounds().contains(local.x, local.y)) return false;
    bool any = false;
    const auto& children = group->children();
    // visit() stands before "|| any" so that it runs for every child; the other way round, the
    // first hit would stop the objects below from being listed.
    for (auto it = children.rbegin(); it != children.rend(); ++it) any = visit(*it, transform, x, y, out) || any;
    if (any) out.push_back(node);  // below its children
    return any;
}
}  // namespace

std::vector<std::shared_ptr<DisplayObject>> hitTest(const Group& root, double x, double y) {
    std::vector<std::shared_ptr<DisplayObject>> out;
    hitTest(root, x, y, out);
    return out;
}

void hitTest(const Group& root, double x, double y, std::vector<std::shared_ptr<DisplayObject>>& out) {
    out.clear();
    // Starting from the parent's transform lets x and y be stage coordinates even when root is a
    // nested group.
    Transform2D above;
    if (const Group* parent = root.parent()) above = parent->contentTransform();
    auto self = std::const_pointer_cast<Group>(std::static_pointer_cast<const Group>(root.shared_from_this()));
    visit(self, above, x, y, out);
}

bool hitsShape(const DisplayObject& node, double x, double y) {
    const Transform2D transform = node.contentTransform();
    if (!transform.invertible()) return false;
    const Point local = transform.unmap(x, y);
    return node.containsLocal(local.x, local.y);
}

}  // namespace engine
