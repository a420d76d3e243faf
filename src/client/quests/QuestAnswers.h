#pragma once

namespace client {

class AnswerContext;

// The answers and events of empire quests, rituals and ratings.
void registerQuestAnswers(const AnswerContext& answers);

}  // namespace client
