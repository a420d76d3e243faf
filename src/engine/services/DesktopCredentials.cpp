/*
 * Keeps credentials in one of two places, the Secret Service or a fallback object, and settles
 * which one right after construction. Public calls go through whenReady, which queues them while
 * the probe runs and otherwise runs them directly. In service mode an operation starts an
 * asynchronous libsecret call on a private GLib context; a loop poller pumps that context, and the
 * static completion callbacks pass the outcome to replyLater. The whole state lives in Impl, whose
 * address is held by the timer, the poller and the calls in flight, so it must not move.
 */
#include "engine/services/DesktopCredentials.h"

#include <cstdlib>
#include <deque>
#include <functional>
#include <libsecret/secret.h>
#include <unistd.h>

#include "engine/loop/EventLoop.h"
#include "engine/services/CredentialsReply.h"
#include "engine/services/FileCredentials.h"
#include "engine/services/Log.h"
#include "engine/services/MemoryCredentials.h"

namespace engine {

namespace {
// libsecret reads the attributes up to the first null name, so the zeroed rest of the struct ends
// the list after "key". The static gives callers a pointer that stays valid.
const SecretSchema* schema() {
    static const SecretSchema value = [] {
        SecretSchema s{};
        s.name = "org.brenvale.Credentials";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0].name = "key";
        s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return s;
    }();
    return &value;
}

// GDBus finds the session bus from this variable or from the runtime directory's socket; without
// either there is no provider to ask, and no point in waiting for one.
bool sessionBusReachable() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && address[0] != '\0') return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime != nullptr && runtime[0] != '\0' && ::access((std::string(runtime) + "/bus").c_str(), F_OK) == 0;
}

// D-Bus and libsecret messages name the failed call, never an attribute value or a secret.
std::string describe(const GError* error) { return error != nullptr ? error->message : "unknown error"; }
}  // namespace

struct DesktopCredentials::Impl {
    // The mode leaves probing once and never changes again, so a session does not split its values
    // between two places.
    enum class Mode { probing, service, fallback };

    // Travels through libsecret as the raw user data pointer. The completion callback takes it
    // back into a unique_ptr, which frees it on return. Only the callback that fits the operation
    // is filled in.
    struct Operation {
        Impl* impl;
        LoadCallback loaded;
        DoneCallback done;
    };

    EventLoop& loop;
    std::filesystem::path documents;
    CredentialsKeeping keeping;
    Mode mode = Mode::probing;
    // With a context of its own, completions run only inside pump, not whenever other code
    // iterates GLib's default context.
    GMainContext* context = g_main_context_new();
    GCancellable* cancellable = g_cancellable_new();
    ListenerId poller = 0;
    TimerId probeTimer = 0;
    // Calls started whose completion has not run yet, the probe included. start adds one and each
    // completion callback takes one off through finished(), so the poller can tell when nothing is
    // left to wait for.
    int pending = 0;
    std::deque<std::function<void()>> waiting;  // operations asked while probing
    std::unique_ptr<Credentials> fallback;

    Impl(EventLoop& l, std::filesystem::path docs, CredentialsKeeping k)
        : loop(l), documents(std::move(docs)), keeping(k) {}

    ~Impl() {
        // The timer and the poller both capture this, so they leave the loop before anything they
        // use is released.
        loop.cancel(probeTimer);
        if (poller != 0) loop.removePoller(poller);
        // Pending results stay undelivered: the context is never iterated again.
        g_cancellable_cancel(cancellable);
        g_object_unref(cancellable);
        g_main_context_unref(context);
    }

    // Starts a libsecret call whose result is dispatched on our own context.
    template <class Start>
    void start(Start call) {
        ++pending;
        if (poller == 0) poller = loop.addPoller([this] { pump(); });
        // A GLib asynchronous call reports to the context that is the thread default at the moment
        // it starts, so the push and pop must enclose the call itself. The call runs before start
        // returns, which is why callers may capture their arguments by reference.
        g_main_context_push_thread_default(context);
        call();
        g_main_context_pop_thread_default(context);
    }

    void pump() {
        // FALSE makes an iteration return at once when nothing is ready. The limit of 16 keeps a
        // burst of bus traffic from holding up the loop; what is left waits for the next poll.
        for (int i = 0; i < 16 && g_main_context_iteration(context, FALSE); ++i) {
        }
        // After a probe timeout the mode is already fallback but pending is still 1, so pumping
        // goes on until the late answer has been collected.
        if (pending == 0 && mode != Mode::probing && poller != 0) {
            loop.removePoller(poller);
            poller = 0;
        }
    }

    void finished() { --pending; }

    // Called once, from the constructor. With sessionMemory or without a bus the mode is settled
    // before the constructor returns, so nothing is ever queued; otherwise the timer and the
    // service's answer race, and the first one decides.
    void probe() {
        if (keeping == CredentialsKeeping::sessionMemory) {
            mode = Mode::fallback;
            fallback = std::make_unique<MemoryCredentials>(loop);
            Log::info("credentials: kept in memory for this session");
            return;
        }
        if (!sessionBusReachable()) {
            useFallback("no session bus");
            return;
        }
        probeTimer = loop.after(kProbeTimeoutMs, [this] {
            probeTimer = 0;
            if (mode == Mode::probing) useFallback("the Secret Service did not answer in time");
        });
        start([this] {
            secret_service_get(SECRET_SERVICE_OPEN_SESSION, cancellable, &Impl::onService, this);
        });
    }

    static void onService(GObject*, GAsyncResult* result, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        self->finished();
        GError* error = nullptr;
        SecretService* service = secret_service_get_finish(result, &error);
        // A D-Bus proxy can exist while nobody owns its name, so a non-null service does not prove
        // that a provider is running; the name owner is checked as well.
        if (self->mode != Mode::probing) {
            // The probe timed out meanwhile; the fallback stays for this session.
        } else if (service != nullptr && g_dbus_proxy_get_name_owner(G_DBUS_PROXY(service)) != nullptr) {
            self->loop.cancel(self->probeTimer);
            self->probeTimer = 0;
            // The mode must be set before runWaiting, because the queued operations choose their
            // branch by it.
            self->mode = Mode::service;
            Log::info("credentials: kept in the Secret Service");
            self->runWaiting();
        } else {
            self->useFallback(error != nullptr ? describe(error) : "no provider");
        }
        // Reached on every path, so a late answer that is otherwise ignored still has its error or
        // service reference released.
        if (error != nullptr) g_error_free(error);
        if (service != nullptr) g_object_unref(service);
    }

    // Must run only while probing. The fallback object has to exist before runWaiting, since the
    // queued operations call straight into it.
    void useFallback(const std::string& why) {
        loop.cancel(probeTimer);
        probeTimer = 0;
        mode = Mode::fallback;
        fallback = std::make_unique<FileCredentials>(loop, documents / "credentials");
        Log::info("credentials: no Secret Service ({}); kept in the private file {}", why,
                  (documents / "credentials").string());
        runWaiting();
    }

    void runWaiting() {
        // The queue is emptied into a local first, so the loop does not walk a container that an
        // operation could change. Operations run in the order they were asked.
        auto queued = std::move(waiting);
        waiting.clear();
        for (auto& operation : queued) operation();
    }

    // Runs `operation` now, or once the provider question is settled.
    void whenReady(std::function<void()> operation) {
        if (mode == Mode::probing) {
            waiting.push_back(std::move(operation));
        } else {
            operation();
        }
    }

    void load(const std::string& key, LoadCallback done) {
        if (mode == Mode::fallback) return fallback->load(key, std::move(done));
        start([&] {
            secret_password_lookup(schema(), cancellable, &Impl::onLookup, new Operation{this, std::move(done), {}},
                                   "key", key.c_str(), nullptr);
        });
    }

    static void onLookup(GObject*, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Operation> operation(static_cast<Operation*>(data));
        operation->impl->finished();
        GError* error = nullptr;
        gchar* secret = secret_password_lookup_finish(result, &error);
        // With neither an error nor a secret, nothing is stored under this key and the reply keeps
        // its default state.
        Result reply;
        if (error != nullptr) {
            Log::error("credentials: lookup failed: {}", describe(error));
            reply.status = Status::failed;
            g_error_free(error);
        } else if (secret != nullptr) {
            reply = {Status::found, secret};
        }
        // The reply is built before this point because secret_password_free wipes the memory as
        // well as releasing it.
        if (secret != nullptr) secret_password_free(secret);
        replyLater(operation->impl->loop, std::move(operation->loaded), std::move(reply));
    }

    void store(const std::string& key, const std::string& value, DoneCallback done) {
        if (mode == Mode::fallback) return fallback->store(key, value, std::move(done));
        // The label is only what a keyring program shows to the user; lookup and erase match the
        // "key" attribute instead.
        const std::string label = "Brenvale account (" + key + ")";
        start([&] {
            // An item already stored with the same attributes is updated, so storing a key twice
            // leaves one item.
            secret_password_store(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), cancellable,
                                  &Impl::onStored, new Operation{this, {}, std::move(done)}, "key", key.c_str(),
                                  nullptr);
        });
    }

    static void onStored(GObject*, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Operation> operation(static_cast<Operation*>(data));
        operation->impl->finished();
        GError* error = nullptr;
        bool ok = secret_password_store_finish(result, &error);
        if (error != nullptr) {
            Log::error("credentials: store failed: {}", describe(error));
            g_error_free(error);
            ok = false;
        }
        replyLater(operation->impl->loop, std::move(operation->done), ok);
    }

    void erase(const std::string& key, DoneCallback done) {
        if (mode == Mode::fallback) return fallback->erase(key, std::move(done));
        start([&] {
            secret_password_clear(schema(), cancellable, &Impl::onCleared, new Operation{this, {}, std::move(done)},
                                  "key", key.c_str(), nullptr);
        });
    }

    static void onCleared(GObject*, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Operation> operation(static_cast<Operation*>(data));
        operation->impl->finished();
        GError* error = nullptr;
        secret_password_clear_finish(result, &error);  // false without error: nothing was stored
        // Success is judged by the error alone, so erasing a key that was never stored reports
        // true.
        bool ok = error == nullptr;
        if (error != nullptr) {
            Log::error("credentials: erase failed: {}", describe(error));
            g_error_free(error);
        }
        replyLater(operation->impl->loop, std::move(operation->done), ok);
    }
};

DesktopCredentials::DesktopCredentials(EventLoop& loop, const std::filesystem::path& documents,
                                       CredentialsKeeping keeping)
    : impl_(std::make_unique<Impl>(loop, documents, keeping)) {
    impl_->probe();
}

DesktopCredentials::~DesktopCredentials() = default;

void DesktopCredentials::load(const std::string& key, LoadCallback done) {
    // The key and callback are captured by value because the lambda may sit in the queue long
    // after the caller has returned. The raw impl pointer is enough, as the queue is a member of
    // that same object.
    impl_->whenReady([impl = impl_.get(), key, done = std::move(done)]() mutable { impl->load(key, std::move(done)); });
}

void DesktopCredentials::store(const std::string& key, const std::string& value, DoneCallback done) {
    impl_->whenReady([impl = impl_.get(), key, value, done = std::move(done)]() mutable {
        impl->store(key, value, std::move(done));
    });
}

void DesktopCredentials::erase(const std::string& key, DoneCallback done) {
    impl_->whenReady([impl = impl_.get(), key, done = std::move(done)]() mutable {
        impl->erase(key, std::move(done));
    });
}

std::string DesktopCredentials::backendName() const {
    switch (impl_->mode) {
        case Impl::Mode::probing: return "probing";
        case Impl::Mode::service: return "secret service";
        // Asks the fallback for its own name, since it may be the file or the in-memory kind.
        case Impl::Mode::fallback: return impl_->fallback->backendName();
    }
    return {};
}

}  // namespace engine
