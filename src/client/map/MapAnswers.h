#pragma once

namespace client {

class AnswerContext;

// The answers and events of the world map and of marches: the map's pass-through handlers, map
// notes, the march records' start, change, re-timing and end, and the scouting report.
void registerMapAnswers(const AnswerContext& answers);

}  // namespace client
