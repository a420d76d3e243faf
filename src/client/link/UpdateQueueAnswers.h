#pragma once

namespace client {

class AnswerContext;

// checkUpdatesQueueOnServerResponse: runs each queued server event through its own handler.
void registerUpdateQueueAnswers(const AnswerContext& answers);

}  // namespace client
