/*
 * Builds the SessionPorts record as a set of closures over the engine services behind platform()
 * and the values in config_data. The services are looked up when a port is called, not when the
 * record is built, so the record can be made before a service exists. What happens without a
 * service differs by port: post and writeCredentials throw, makePushConnection returns null,
 * readCredentials reports a failure, and registration leaves fields unfilled.
 */
#include "client/link/PlatformPorts.h"

#include <stdexcept>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/link/TcpPushConnection.h"
#include "client/shell/Lifecycle.h"
#include "client/shell/RootClass.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TcpConnector.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"

namespace client {

namespace {

void post(const HttpRequest& request, HttpListener listener) {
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
        event.bytesTransferred = in.bytesTransferred;
        event.responseHeaders = in.responseHeaders;
        // The response is filled in just for an event that is no error and whose phase is ended,
        // so a progress event reaches the listener with its byte count and headers but no
        // response.
        if (!in.isError && in.phase == "ended") event.response = std::string_view(in.response);
        listener(event);
    });
}

}  // namespace

SessionPorts platformSessionPorts() {
    SessionPorts ports;
    ports.post = post;
    ports.makePushConnection = []() -> std::unique_ptr<PushConnection> {
        const Platform& services = platform();
        // Both the TCP service and the loop are needed; a null result makes
        // NetworkClass::socketConnection return without connecting.
        if (!services.tcp || !services.loop) return nullptr;
        return std::make_unique<TcpPushConnection>(*services.loop, services.tcp->open());
    };
    ports.readCredentials = [](const std::string& name, engine::Credentials::LoadCallback done) {
        if (engine::Credentials* store = platform().credentials) {
            store->load(name, std::move(done));
            return;
        }
        // Without a store the callback runs at once, inside this call, so a caller must be ready
        // for its answer before readCredentials returns.
        done({engine::Credentials::Status::failed, ""});
    };
    ports.writeCredentials = [](const std::string& name, const std::string& text) {
        engine::Credentials* store = platform().credentials;
        if (!store) throw std::runtime_error("no credential service");
        store->store(name, text);
    };
    ports.registration = [] {
        RegistrationInfo info;
        if (const engine::Device* device = platform().device) {
            info.uid = device->deviceId();
            info.langLocale = device->locale();
            info.deviceSystemVersion = device->systemVersion();
            info.deviceModel = device->model();
            info.processorInfo = device->architecture();
        }
        info.device = config_data._DEVICE;
        info.width = config_data._W;
        info.height = config_data._H;
        return info;
    };
    ports.deviceToken = [] { return lifecycle::deviceToken(); };
    ports.log = [](std::string_view line) { engine::Log::debug("{}", line); };
    // Copied from config_data at each call, so a changed address is seen by the next caller.
    ports.config = [] {
        LinkConfig config;
        config.ip = config_data._IP;
        config.port = config_data._PORTLISTTEN;
        config.socketIp = config_data._SOCKETIP;
        config.socketPort = config_data._SOCKETPORTLISTTEN;
        config.clientVersion = config_data._CLIENTVERSION;
        config.shippedGlobalDataVersion = config_data._GLOBAL_DATA_VERSION;
        return config;
    };
    return ports;
}

}  // namespace client
