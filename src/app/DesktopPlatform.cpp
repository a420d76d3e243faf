/*
 * Builds the desktop engine services in the order they depend on each other and publishes them as
 * plain pointers in the client's Platform record. Parts owns them all, so those pointers hold only
 * as long as the DesktopPlatform lives. While the loop runs, a poller passes SDL events to the
 * keyboard focus and then to the translator, and the render hook draws the stage. Tear-down goes
 * the other way: the poller first, then the parts, and SDL last.
 */
#include "app/DesktopPlatform.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/display/Stage.h"
#include "engine/input/SdlEventTranslator.h"
#include "engine/loop/EventLoop.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/PosixTcpConnector.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/services/DesktopAnalytics.h"
#include "engine/services/DesktopAudio.h"
#include "engine/services/DesktopBrowser.h"
#include "engine/services/DesktopCredentials.h"
#include "engine/services/DesktopDevice.h"
#include "engine/services/DesktopFiles.h"
#include "engine/services/DesktopNotifications.h"
#include "engine/services/DesktopStore.h"
#include "engine/services/Log.h"
#include "engine/widgets/Alerts.h"
#include "engine/widgets/KeyboardFocus.h"
#include "engine/widgets/TextField.h"

namespace app {

namespace {
// A variable that is set but empty counts as absent. Either X11 or Wayland is enough.
bool displayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// Used when the options name no documents directory. With XDG_DATA_HOME unset and
// HOME=/home/player the result is /home/player/.local/share/brenvale; with neither, a folder under
// the system's temporary directory.
std::filesystem::path defaultDocuments() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0')
        return std::filesystem::path(data) / "brenvale";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "brenvale";
    return std::filesystem::temp_directory_path() / "brenvale";
}
}  // namespace

// Members are destroyed in reverse order of declaration. The clock and the loop come first because
// later members are built on them; for the same reason the stage precedes the alerts, and the
// files precede the device, the audio and the store. Keep that order when adding one.
struct DesktopPlatform::Parts {
    engine::SystemClock clock;
    engine::EventLoop loop{clock};
    std::unique_ptr<engine::Stage> stage;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::SdlEventTranslator> events;
    std::unique_ptr<engine::DesktopFiles> files;
    std::unique_ptr<engine::DesktopDevice> device;
    std::unique_ptr<engine::DesktopCredentials> credentials;
    std::unique_ptr<engine::DesktopNotifications> notifications;
    std::unique_ptr<engine::DesktopAudio> audio;
    std::unique_ptr<engine::DesktopStore> store;
    std::unique_ptr<engine::DesktopAnalytics> analytics;
    std::unique_ptr<engine::DesktopBrowser> browser;
    std::unique_ptr<engine::CurlHttpClient> http;
    std::unique_ptr<engine::PosixTcpConnector> tcp;
    std::unique_ptr<engine::Alerts> alerts;
    engine::KeyboardFocus keyboard{true};
    engine::ListenerId eventPoller = 0;
};

// A run without a display becomes headless even when the option was not given, so it gets the
// software renderer rather than a window that could not open.
DesktopPlatform::DesktopPlatform(const AppOptions& options)
    : parts_(std::make_unique<Parts>()), headless_(options.headless || !displayAvailable()) {
    auto& p = *parts_;
    SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER);

    const std::filesystem::path resources = options.resources.empty() ? engine::builtInAssetsDirectory()
                                                                      : std::filesystem::path(options.resources);
    const std::filesystem::path documents =
        options.documents.empty() ? defaultDocuments() : std::filesystem::path(options.documents);

    engine::StageSettings stageSettings;
    stageSettings.width = options.width;
    stageSettings.height = options.height;
    stageSettings.resourceDir = resources;
    p.stage = std::make_unique<engine::Stage>(p.loop, stageSettings);
    if (headless_)
        p.renderer = std::make_unique<engine::SurfaceRenderer>(options.width, options.height);
    else
        p.renderer = std::make_unique<engine::WindowRenderer>("Brenvale", options.width, options.height);
    // The hook looks the renderer and stage up through `this` on each call. That holds because the
    // class can be neither copied nor moved.
    p.loop.setRenderHook([this] { parts_->renderer->renderFrame(*parts_->stage); });

    p.events = std::make_unique<engine::SdlEventTranslator>(p.stage->input());
    // Empties the whole SDL queue at each poll. An event the keyboard focus takes is not
    // translated, so a key meant for a text field does not also reach the stage's input. The quit
    // request is looked at after the queue is empty.
    p.eventPoller = p.loop.addPoller([this] {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (!parts_->keyboard.handleSdlEvent(event)) parts_->events->translate(event);
        if (parts_->events->quitRequested()) parts_->loop.quit();
    });

    p.files = std::make_unique<engine::DesktopFiles>(documents, resources);
    // Done before the files are handed to another service, so none of those made below can have a
    // write under way.
    p.files->removeInterruptedWrites();
    p.device = std::make_unique<engine::DesktopDevice>(*p.files);
    p.credentials = std::make_unique<engine::DesktopCredentials>(
        p.loop, documents,
        options.credentialsInMemory ? engine::CredentialsKeeping::sessionMemory
                                    : engine::CredentialsKeeping::secretServiceOrFile);
    p.notifications = std::make_unique<engine::DesktopNotifications>(p.loop);
    p.audio = std::make_unique<engine::DesktopAudio>(p.loop, *p.files);
    p.store = std::make_unique<engine::DesktopStore>(p.loop, p.files.get(), options.simulatePurchases);
    p.analytics = std::make_unique<engine::DesktopAnalytics>();
    p.browser = std::make_unique<engine::DesktopBrowser>(p.loop);
    p.http = std::make_unique<engine::CurlHttpClient>(p.loop);
    p.tcp = std::make_unique<engine::PosixTcpConnector>(p.loop);
    p.alerts = std::make_unique<engine::Alerts>(*p.stage);

    // Each field of Platform is filled, in a headless run too, so the client finds no null service
    // on the desktop. The pointers do not own what they point at.
    services_.loop = &p.loop;
    services_.clock = &p.clock;
    services_.http = p.http.get();
    services_.tcp = p.tcp.get();
    services_.files = p.files.get();
    services_.device = p.device.get();
    services_.credentials = p.credentials.get();
    services_.notifications = p.notifications.get();
    services_.audio = p.audio.get();
    services_.store = p.store.get();
    services_.analytics = p.analytics.get();
    services_.browser = p.browser.get();
    services_.stage = p.stage.get();
    services_.alerts = p.alerts.get();
    services_.keyboard = &p.keyboard;
}

DesktopPlatform::~DesktopPlatform() {
    // The poller's callback goes through parts_, which reset() makes null before the parts are
    // destroyed, so it has to be off the loop by then.
    parts_->loop.removePoller(parts_->eventPoller);
    // Reset by hand because members are otherwise destroyed after the destructor's body, and the
    // renderer would then release its SDL objects after SDL_Quit.
    parts_.reset();
    SDL_Quit();
}

engine::EventLoop& DesktopPlatform::loop() { return parts_->loop; }
engine::Renderer& DesktopPlatform::renderer() { return *parts_->renderer; }
// Tells a closed window from a loop ended by other means, such as the --run-for timer, which stops
// the loop without setting this.
bool DesktopPlatform::quitRequested() const { return parts_->events->quitRequested(); }

}  // namespace app
