#pragma once

namespace client {

class AnswerTable;
class NetworkClass;

// checkUpdatesQueueOnServerResponse: runs each queued server event through its own handler.
void registerUpdateQueueAnswers(AnswerTable& responses, NetworkClass& link);

}  // namespace client
