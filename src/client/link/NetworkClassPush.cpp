#include <fmt/core.h>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Shell.h"
#include "client/shell/Guard.h"
#include "engine/records/Records.h"
#include "engine/services/Log.h"

namespace client {

void NetworkClass::socketConnection() {
    guard("NetworkClass:socketConnection", [&] {
        closeSocket();
        client_ = services().port<Shell>().makePushConnection();
        if (!client_) return;
        const uint64_t generation = socketGeneration_;
        client_->connect(config_data._SOCKETIP, config_data._SOCKETPORTLISTTEN,
                         guarded("NetworkClass:socketConnection", [this, generation](bool connected) {
                             // A connection replaced meanwhile, or one that could not be made, stays silent.
                             if (generation != socketGeneration_ || !client_) return;
                             if (!connected) {
                                 engine::Log::info("no push connection to {}:{}; the game clock fetches the queue",
                                                   config_data._SOCKETIP, config_data._SOCKETPORTLISTTEN);
                                 return;
                             }
                             engine::Log::info("push connection to {}:{} opened", config_data._SOCKETIP,
                                               config_data._SOCKETPORTLISTTEN);
                             pushWasOpen_ = true;
                             const UserClass* record = user();
                             const nlohmann::json first = {{"userId", record ? record->userId : nlohmann::json("")},
                                                           {"verifyHash", record ? record->verifyHash : ""}};
                             client_->send(encodePushFrame(first.dump()));
                             armPoll();
                         }));
    });
}

void NetworkClass::armPoll() {
    const uint64_t generation = socketGeneration_;
    pollTimer_ = loop_.after(kPollMs, [this, generation] {
        if (generation == socketGeneration_) sockget();
    });
}

void NetworkClass::sockget() {
    pollTimer_.reset();
    // One whole frame per poll; a failure (a prefix that is not a number) ends the polling.
    const bool polled = guard("NetworkClass.sockget", [&] {
        if (!client_) return true;
        if (pushWasOpen_ && !client_->isOpen()) {
            pushWasOpen_ = false;
            engine::Log::info("push connection lost; the game clock fetches the queue until the next login");
        }
        // One frame leaves per poll, so reading stops while a whole largest frame is waiting: a peer
        // that floods the socket cannot make the buffer grow without end.
        if (frames_.buffered() < kLargestPushFrame) frames_.append(client_->receive());
        if (auto body = frames_.next()) {
            const std::optional<nlohmann::json> frame = engine::records::parseJson(*body);
            if (frame && frame->is_object()) {
                auto signal = frame->find("p");
                if (signal != frame->end() && signal->is_number() && *signal == 0)
                    fetchUpdateQueue();
            }
        }
        return true;
    });
    if (polled) armPoll();
}

void NetworkClass::closeSocket() {
    ++socketGeneration_;
    pushWasOpen_ = false;
    // The session ends with its push connection: a fetch it left open must not hold back the next
    // session's (its answer, should it come, is still handled).
    queueFetchSerial_ = 0;
    queueFetchWanted_ = false;
    if (pollTimer_) loop_.cancel(*pollTimer_);
    pollTimer_.reset();
    frames_.clear();
    if (client_) {
        auto connection = std::move(client_);
        connection->close();
    }
}

}  // namespace client
