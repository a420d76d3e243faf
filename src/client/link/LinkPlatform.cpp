/*
 * Connects the link to the platform's HTTP and credential services, which are looked up on each
 * call. Requests are copied into the engine's form, and its events are translated back before the
 * listener sees them.
 */
#include "client/link/LinkPlatform.h"

#include <stdexcept>

#include "client/Platform.h"
#include "engine/net/HttpClient.h"

namespace client {

void postRequest(const HttpRequest& request, HttpListener listener) {
    engine::HttpClient* http = platform().http;
    if (!http) throw std::runtime_error("no HTTP service");
    engine::HttpRequest out;
    out.method = request.method;
    out.url = request.url;
    out.body = request.body;
    out.wantProgress = request.progress;
    http->request(std::move(out), [listener = std::move(listener)](const engine::HttpEvent& in) {
        HttpEvent event;
        event.isError = in.isError;
        event.errorText = in.errorMessage;
        event.status = in.status;
        event.bytesTransferred = in.bytesTransferred;
        event.responseHeaders = in.responseHeaders;
        // Set for an ended request even when the body is empty, because networkListener takes a
        // present response as the final event. The view points into the engine's event, so a
        // listener must copy what it keeps.
        if (!in.isError && in.phase == engine::HttpPhase::ended) event.response = std::string_view(in.response);
        listener(event);
    });
}

void readCredentials(const std::string& name, engine::Credentials::LoadCallback done) {
    if (engine::Credentials* store = platform().credentials) {
        store->load(name, std::move(done));
        return;
    }
    done({engine::Credentials::Status::failed, ""});
}

void writeCredentials(const std::string& name, const std::string& text, engine::Credentials::DoneCallback done) {
    engine::Credentials* store = platform().credentials;
    if (!store) throw std::runtime_error("no credential service");
    store->store(name, text, std::move(done));
}

}  // namespace client
