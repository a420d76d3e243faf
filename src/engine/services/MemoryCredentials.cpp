/*
 * Answers credential requests from a map at once but hands the outcome to replyLater(), so the
 * caller's callback does not run inside the call.
 */
#include "engine/services/MemoryCredentials.h"

#include "engine/loop/EventLoop.h"
#include "engine/services/CredentialsReply.h"

namespace engine {

void MemoryCredentials::load(const std::string& key, LoadCallback done) {
    Result result;
    if (failing) {
        result.status = Status::failed;
    } else if (auto found = values_.find(key); found != values_.end()) {
        result = {Status::found, found->second};
    }
    replyLater(loop_, std::move(done), std::move(result));
}

void MemoryCredentials::store(const std::string& key, const std::string& value, DoneCallback done) {
    // While `failing` is set the map stays untouched, so values stored earlier can be loaded again
    // afterwards.
    if (!failing) values_[key] = value;
    replyLater(loop_, std::move(done), !failing);
}

void MemoryCredentials::erase(const std::string& key, DoneCallback done) {
    if (!failing) values_.erase(key);
    replyLater(loop_, std::move(done), !failing);
}

}  // namespace engine
