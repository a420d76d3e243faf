#pragma once
#include <string>

#include "client/link/HttpExchange.h"
#include "engine/services/Credentials.h"

namespace client {

// The link's use of the engine services in `services().platform`.

// Posts through the HTTP service; throws when the run has none.
void postRequest(const HttpRequest& request, HttpListener listener);
// Credentials by name; both complete on a later turn of the loop. Without a credential service a read
// fails and a write throws.
void readCredentials(const std::string& name, engine::Credentials::LoadCallback done);
void writeCredentials(const std::string& name, const std::string& text, engine::Credentials::DoneCallback done = {});

}  // namespace client
