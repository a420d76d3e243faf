/*
 * Builds display objects and puts them in the tree under one root group. Each builder makes its
 * node, with what it needs from the shared assets, fonts or loop, and passes it to place(), which
 * inserts it and returns a handle. On removal, forget() detaches a node from the loop's
 * transitions and from the input router, so both must still exist while nodes are being removed.
 */
#include "engine/display/Stage.h"

#include "engine/input/Input.h"

namespace engine {

// The initializers depend on member order: settings_ is filled first because assets_ and fonts_
// read it. Input receives a stage that is still being built, so its constructor may only keep the
// reference.
Stage::Stage(EventLoop& loop, StageSettings settings)
    : loop_(loop),
      settings_(std::move(settings)),
      assets_(settings_.resourceDir, settings_.onAssetRefused),
      fonts_(std::make_shared<FontLibrary>(
          settings_.fonts ? *settings_.fonts : FontMapping::load(settings_.resourceDir / kFontMappingName))),
      root_(std::make_shared<Group>()),
      input_(std::make_unique<Input>(*this)) {
    root_->rootOf_ = this;
}

Stage::~Stage() {
    // Done in the body, while input_ and the other members still exist; they are destroyed only
    // after it ends.
    root_->removeSelf();
    // A shared_ptr from allObjects() can keep the root group alive after the stage, so its back
    // pointer is cleared.
    root_->rootOf_ = nullptr;
}

// Input matches the node by address, so this has to run before the node is freed.
void Stage::forget(DisplayObject& node) {
    loop_.transitions().cancelFor(&node);
    input_->forget(node);
}

template <class T>
Handle<T> Stage::place(Group* parent, std::shared_ptr<T> node) {
    return (parent ? *parent : *root_).insert(node);
}

Handle<Group> Stage::newGroup(Group* parent) { return place(parent, std::make_shared<Group>()); }

Handle<Container> Stage::newContainer(Group* parent, double width, double height) {
    return place(parent, std::make_shared<Container>(width, height));
}

Handle<Rect> Stage::newRect(Group* parent, double width, double height) {
    return place(parent, std::make_shared<Rect>(width, height));
}

Handle<RoundedRect> Stage::newRoundedRect(Group* parent, double width, double height, double cornerRadius) {
    return place(parent, std::make_shared<RoundedRect>(width, height, cornerRadius));
}

Handle<Polygon> Stage::newPolygon(Group* parent, std::vector<Point> vertices) {
    return place(parent, std::make_shared<Polygon>(std::move(vertices)));
}

Handle<Line> Stage::newLine(Group* parent, double x1, double y1, double x2, double y2) {
    return place(parent, std::make_shared<Line>(x1, y1, x2, y2));
}

Handle<Image> Stage::newImage(Group* parent, const std::string& path) {
    return place(parent, std::make_shared<Image>(assets_.image(path)));
}

Handle<Image> Stage::newImageRect(Group* parent, const std::string& path, double width, double height) {
    auto image = std::make_shared<Image>(assets_.image(path));
    // Sized before it is inserted, so the image enters the tree with its final box.
    image->setWidth(width);
    image->setHeight(height);
    return place(parent, image);
}

Handle<Image> Stage::newImage(Group* parent, const std::shared_ptr<ImageSheet>& sheet, int frame) {
    return place(parent, std::make_shared<Image>(sheet, frame));
}

Handle<Sprite> Stage::newSprite(Group* parent, const std::shared_ptr<ImageSheet>& sheet,
                                std::vector<SpriteSequence> sequences) {
    return place(parent, std::make_shared<Sprite>(loop_, sheet, std::move(sequences)));
}

Handle<Text> Stage::newText(Group* parent, TextOptions options) {
    return place(parent, std::make_shared<Text>(fonts_, std::move(options)));
}

std::shared_ptr<ImageSheet> Stage::newImageSheet(const std::string& path, int frameWidth, int frameHeight,
                                                 int numFrames) {
    return ImageSheet::uniform(assets_.image(path), frameWidth, frameHeight, numFrames);
}

std::shared_ptr<ImageSheet> Stage::newImageSheet(const std::string& path, std::vector<SheetFrame> frames) {
    return ImageSheet::explicitFrames(assets_.image(path), std::move(frames));
}

namespace {
// Appends a node before its children: a root holding A (with child A1) and B gives root, A, A1, B.
void collect(const std::shared_ptr<DisplayObject>& node, std::vector<std::shared_ptr<DisplayObject>>& out) {
    out.push_back(node);
    if (const Group* group = Group::from(node.get()))
        for (const auto& child : group->children()) collect(child, out);
}
}  // namespace

std::vector<std::shared_ptr<DisplayObject>> Stage::allObjects() const {
    std::vector<std::shared_ptr<DisplayObject>> out;
    // The list shares ownership, so its objects stay valid even if the tree changes while a caller
    // walks it.
    collect(root_, out);
    return out;
}

}  // namespace engine
