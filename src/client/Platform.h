#pragma once

namespace engine {
class EventLoop;
class Clock;
class HttpClient;
class TcpConnector;
class Files;
class Device;
class Credentials;
class Notifications;
class Audio;
class Store;
class Analytics;
class Browser;
class Stage;
class Alerts;
class KeyboardFocus;
}  // namespace engine

namespace client {

// The engine services the client reaches. The application wires the desktop implementations, the
// test harness the test ones; client code never picks an implementation itself. A service a run
// does not provide is null, and code that needs it reports a failure rather than crash.
struct Platform {
    engine::EventLoop* loop = nullptr;
    engine::Clock* clock = nullptr;
    engine::HttpClient* http = nullptr;
    engine::TcpConnector* tcp = nullptr;
    engine::Files* files = nullptr;
    engine::Device* device = nullptr;
    engine::Credentials* credentials = nullptr;
    engine::Notifications* notifications = nullptr;
    engine::Audio* audio = nullptr;
    engine::Store* store = nullptr;
    engine::Analytics* analytics = nullptr;
    engine::Browser* browser = nullptr;
    engine::Stage* stage = nullptr;
    engine::Alerts* alerts = nullptr;
    engine::KeyboardFocus* keyboard = nullptr;  // which text field has the keyboard
};

// Shorthands for `services().platform`, which the application and the test harness fill.
Platform& platform();
void setPlatform(const Platform& chosen);

// Accessors that fail loudly (inside a guard) when the run lacks the service.
engine::EventLoop& loop();
engine::Files& files();
engine::Stage& stage();

}  // namespace client
