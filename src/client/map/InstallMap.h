#pragma once
#include <functional>
#include <memory>
#include <string>

namespace client {

class AnswerTable;
class ScreenClass;

// Adds one screen maker to the screen registry's list (the registry makes each screen at login).
using ScreenAdder = std::function<void(const std::string& name, std::function<std::shared_ptr<ScreenClass>()> maker)>;

// Everything the world map brings: the ground noise `perlinNoise`, the WorldMap port, the answers of
// the map and of marches, and the send-march window, the scouting report and the map notes.
void installMap(const ScreenAdder& addScreen, AnswerTable& responses);

}  // namespace client
