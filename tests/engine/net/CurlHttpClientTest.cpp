/*
 * Runs the HTTP client against real servers on loopback. Handlers run on the server's threads,
 * while the client's events arrive on the test thread as support::runUntil turns the loop. The
 * fixture's send() gathers events in one list and finished() looks at its last entry, so a test
 * turns the loop until a final event before it judges the result. What a handler shares with the
 * test is guarded by a mutex or is atomic.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackPort.h"
#include "support/RunUntil.h"
#include "engine/loop/EventLoop.h"
#include "engine/net/CurlHttpClient.h"

using namespace engine;

namespace {

// A cpp-httplib server on 127.0.0.1 and an ephemeral port, serving from a thread of its own.
struct LoopbackHttpServer {
    // Declared before the reference below, which binds to what this owns; members initialise in
    // declaration order. Holding the base type lets an SSLServer take the same place.
    std::unique_ptr<httplib::Server> owned;
    httplib::Server& server;
    std::string scheme;
    int port = 0;
    std::thread thread;

    LoopbackHttpServer() : LoopbackHttpServer(std::make_unique<httplib::Server>(), "http") {}
    LoopbackHttpServer(std::unique_ptr<httplib::Server> s, std::string scheme)
        : owned(std::move(s)), server(*owned), scheme(std::move(scheme)) {}

    // Binds before the thread starts, so the port is known on return, then waits until the server
    // runs, since a stop() that came earlier could miss it and leave the join hanging. Handlers
    // are registered before this call because the server's threads read them from then on. A
    // failed ASSERT leaves this function, not the calling test.
    void start() {
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackHttpServer() {
        server.stop();
        // Some tests never start the fixture's server, so there may be no thread to join.
        if (thread.joinable()) thread.join();
    }
    std::string url(const std::string& route) const {
        return scheme + "://127.0.0.1:" + std::to_string(port) + "/" + route;
    }
};

// A key and a certificate for 127.0.0.1 that signs itself, so no authority vouches for it.
struct SelfSignedCertificate {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* certificate = X509_new();

    SelfSignedCertificate() {
        // The field counts from zero: 2 means an X.509 version 3 certificate.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Valid from a minute ago until an hour from now, so its dates are no ground for refusing
        // it.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        // Points into the certificate, not at a copy, so the entry added next lands in the
        // certificate itself and the name needs no freeing.
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                                   -1, -1, 0);
        // An issuer equal to the subject makes it vouch for itself. Signing comes last because the
        // signature covers the fields set above.
        X509_set_issuer_name(certificate, name);
        X509_sign(certificate, key, EVP_sha256());
    }
    // X509_set_pubkey gave the certificate its own reference to the key, so the one held here is
    // released separately.
    ~SelfSignedCertificate() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};

// What the handler saw of a request: written on the server's side and read by the test, both under
// the mutex.
struct Seen {
    std::mutex mutex;
    std::string method, path, body, header;
};

struct CurlHttpClientTest : ::testing::Test {
    LoopbackHttpServer server;  // outlives the client, whose tear-down closes the kept-alive connections
    SystemClock clock;
    EventLoop loop{clock};
    CurlHttpClient http{loop};
    std::vector<HttpEvent> events;

    // Events of all requests sent this way land in one list, so it suits one request at a time;
    // tests with several in flight pass their own listeners to http.request().
    HttpRequestId send(HttpRequest request) {
        return http.request(std::move(request), [this](const HttpEvent& e) { events.push_back(e); });
    }
    bool finished() const { return !events.empty() && events.back().isFinal(); }
    std::vector<std::string> phases() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(httpPhaseName(e.phase));
        return out;
    }
};

TEST_F(CurlHttpClientTest, PostReachesTheServerAndItsAnswerComesBackOnTheLoop) {
    Seen seen;
    server.server.Post("/auth", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(seen.mutex);
        seen.method = req.method;
        seen.path = req.path;
        seen.body = req.body;
        seen.header = req.get_header_value("X-Client");
        // An ordinary header here, unrelated to the body, which is 28 bytes long. It shows that a
        // value passes unchanged while its name is lower-cased.
        res.set_header("Len", "27");
        res.set_content(R"({"f":"authorization","p":{}})", "application/json");
    });
    server.start();

    for (const bool wantProgress : {false, true}) {
        SCOPED_TRACE(wantProgress ? "with progress" : "without progress");
        // Without this the final event of the first round would satisfy finished() before the
        // second request had its answer.
        events.clear();
        HttpRequest request;
        request.url = server.url("auth");
        request.headers = {{"X-Client", "test"}};
        request.body = R"({"login":"ann"})";
        request.wantProgress = wantProgress;
        send(request);
        EXPECT_TRUE(events.empty()) << "no event may arrive inside request()";
        ASSERT_TRUE(support::runUntil(loop, [&] { return finished(); }));
        EXPECT_EQ(http.inFlight(), 0u);

        {
            std::lock_guard lock(seen.mutex);
            EXPECT_EQ(seen.method, "POST");
            EXPECT_EQ(seen.path, "/auth");
            EXPECT_EQ(seen.body, R"({"login":"ann"})");
            EXPECT_EQ(seen.header, "test");
        }
        if (wantProgress) {
            // At least began, one progress and the final event. The loop below leaves out the
            // first and last entries, so what lies between must be progress alone.
            ASSERT_GE(events.size(), 3u);
            EXPECT_EQ(events.front().phase, HttpPhase::began);
            EXPECT_EQ(events.front().responseHeaders.at("len"), "27");
            for (size_t i = 1; i + 1 < events.size(); ++i) EXPECT_EQ(events[i].phase, HttpPhase::progress);
        } else {
            EXPECT_EQ(phases(), std::vector<std::string>{"ended"});
        }
        const HttpEvent& last = events.back();
        EXPECT_FALSE(last.isError) << last.errorMessage;
        EXPECT_EQ(last.phase, HttpPhase::ended);
        EXPECT_EQ(last.status, 200);
        EXPECT_EQ(last.response, R"({"f":"authorization","p":{}})");
        EXPECT_EQ(last.bytesTransferred, 28);
        EXPECT_EQ(last.responseHeaders.at("len"), "27") << "header names arrive lower-cased";
    }
}

TEST_F(CurlHttpClientTest, LargeAnswerComesWithGrowingProgressBeforeTheBody) {
    constexpr size_t kSize = 2 * 1024 * 1024;
    server.server.Post("/big", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(kSize, "application/octet-stream",
                                 [](size_t offset, size_t length, httplib::DataSink& sink) {
                                     // At most 128 KiB at a time, so the 2 MiB take at least 16
                                     // pieces; the pause spreads them over time, leaving room for
                                     // several progress events.
                                     const std::string piece(std::min<size_t>(length, 128 * 1024), 'x');
                                     std::this_thread::sleep_for(std::chrono::milliseconds(2));
                                     return sink.write(piece.data(), piece.size());
                                 });
    });
    server.start();

    HttpRequest request;
    request.url = server.url("big");
    request.wantProgress = true;
    send(request);
    ASSERT_TRUE(support::runUntil(loop, [&] { return finished(); }));

    ASSERT_FALSE(events.back().isError) << events.back().errorMessage;
    EXPECT_EQ(events.front().phase, HttpPhase::began);
    EXPECT_EQ(events.back().phase, HttpPhase::ended);
    EXPECT_EQ(events.back().response.size(), kSize);
    // Starting at 0 with a strict comparison also rules out a progress event that brings no bytes
    // or repeats a count.
    int64_t previous = 0;
    int progressEvents = 0;
    for (size_t i = 1; i + 1 < events.size(); ++i) {
        ASSERT_EQ(events[i].phase, HttpPhase::progress);
        EXPECT_GT(events[i].bytesTransferred, previous);
        EXPECT_EQ(events[i].bytesEstimated, static_cast<int64_t>(kSize));
        EXPECT_TRUE(events[i].response.empty());
        previous = events[i].bytesTransferred;
        ++progressEvents;
    }
    EXPECT_GT(progressEvents, 2);
    EXPECT_EQ(previous, static_cast<int64_t>(kSize));
}

TEST_F(CurlHttpClientTest, ManyInFlightEachAnsweredToItsOwnListenerAndCancelledOnesStaySilent) {
    // The digits caught by the pattern go into the answer, so a reply handed to the wrong listener
    // would show in its text.
    server.server.Post(R"(/echo/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
        // The first one answers last, so answers come back out of order.
        if (req.matches[1] == "0") std::this_thread::sleep_for(std::chrono::milliseconds(100));
        res.set_content("answer " + std::string(req.matches[1]) + " to " + req.body, "text/plain");
    });
    server.start();

    std::vector<std::vector<HttpEvent>> perRequest(4);
    std::vector<HttpRequestId> ids;
    for (int i = 0; i < 4; ++i) {
        HttpRequest request;
        request.url = server.url("echo/" + std::to_string(i));
        request.body = "body " + std::to_string(i);
        // The index is captured by value because the loop variable is gone when events arrive; the
        // vector is sized beforehand, so its slots stay in place.
        ids.push_back(http.request(request, [&perRequest, i](const HttpEvent& e) { perRequest[i].push_back(e); }));
    }
    // Cancelled before the loop has turned: the count must drop from 4 to 3 at once, without
    // waiting for the transport.
    http.cancel(ids[2]);
    EXPECT_EQ(http.inFlight(), 3u);
    ASSERT_TRUE(support::runUntil(loop, [&] { return http.inFlight() == 0; }));
    // One more turn gives a late or repeated event the chance to appear before the counts are
    // checked.
    loop.runOnce();

    for (const int i : {0, 1, 3}) {
        ASSERT_EQ(perRequest[i].size(), 1u);
        EXPECT_EQ(perRequest[i][0].requestId, ids[i]);
        EXPECT_EQ(perRequest[i][0].response, "answer " + std::to_string(i) + " to body " + std::to_string(i));
    }
    EXPECT_TRUE(perRequest[2].empty());
}

TEST_F(CurlHttpClientTest, ListenerMayCancelAndStartRequestsWhileEventsArrive) {
    server.server.Post("/a", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("a", "text/plain");
    });
    server.start();

    HttpRequest request;
    request.url = server.url("a");
    request.wantProgress = true;
    std::vector<std::string> log;
    HttpRequestId first = 0;
    // The id is captured by reference because it is assigned when request() returns. The listener
    // can rely on it since no event is delivered inside that call.
    first = http.request(request, [&](const HttpEvent& e) {
        log.push_back("first " + std::string(httpPhaseName(e.phase)));
        http.cancel(first);  // on "began": nothing more may come for it
        HttpRequest next;
        next.url = server.url("a");
        http.request(next, [&](const HttpEvent& e2) { log.push_back("second " + std::string(httpPhaseName(e2.phase)) + " " + e2.response); });
    });
    ASSERT_TRUE(support::runUntil(loop, [&] { return log.size() == 2; }));
    loop.runOnce();
    EXPECT_EQ(log, (std::vector<std::string>{"first began", "second ended a"}));
}

TEST_F(CurlHttpClientTest, RefusedConnectionIsOneErrorEvent) {
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(support::closedLoopbackPort()) + "/auth";
    request.wantProgress = true;
    send(request);
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(support::runUntil(loop, [&] { return finished(); }));
    loop.runOnce();

    // No response headers came, so there is no began event even though progress was asked for, and
    // the status stays 0.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].isError);
    EXPECT_FALSE(events[0].errorMessage.empty());
    EXPECT_EQ(events[0].status, 0);
    EXPECT_TRUE(events[0].response.empty());
    const auto described = events[0].describe();
    EXPECT_EQ(described.at("isError"), true);
    EXPECT_EQ(described.at("url"), request.url);
}

TEST_F(CurlHttpClientTest, AnswerOverTheBodyCapAbortsWithAnError) {
    server.server.Post("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(1024 * 1024, 'x'), "text/plain");
    });
    server.start();

    HttpRequest request;
    request.url = server.url("big");
    // 65536 bytes against an answer of 1048576. The part received before the abort must not be
    // handed over as a response.
    request.maxBodyBytes = 64 * 1024;
    send(request);
    ASSERT_TRUE(support::runUntil(loop, [&] { return finished(); }));

    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].isError);
    EXPECT_NE(events[0].errorMessage.find("limit of 65536 bytes"), std::string::npos) << events[0].errorMessage;
    EXPECT_TRUE(events[0].response.empty());
}

TEST_F(CurlHttpClientTest, HttpsRefusesACertificateNoAuthorityVouchesFor) {
    // Declared before the server built from its handles, so it is destroyed after it.
    SelfSignedCertificate certificate;
    LoopbackHttpServer tls(std::make_unique<httplib::SSLServer>(certificate.certificate, certificate.key), "https");
    ASSERT_TRUE(tls.server.is_valid());
    // Must stay false: the client has to break off in the TLS handshake, before the request and
    // its body go out.
    std::atomic<bool> reached = false;
    tls.server.Post("/auth", [&](const httplib::Request&, httplib::Response& res) {
        reached = true;
        res.set_content("{}", "application/json");
    });
    tls.start();

    HttpRequest request;
    request.url = tls.url("auth");
    send(request);
    ASSERT_TRUE(support::runUntil(loop, [&] { return finished(); }));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].isError);
    EXPECT_NE(events[0].errorMessage.find("certificate"), std::string::npos) << events[0].errorMessage;
    EXPECT_FALSE(reached);
}

TEST_F(CurlHttpClientTest, OnlyHttpAndHttpsAreFetched) {
    HttpRequest request;
    // libcurl can read local files through this scheme, so a client that passed the URL on
    // unchecked could return the file's content as a response.
    request.url = "file:///etc/hostname";
    send(request);
    ASSERT_TRUE(support::runUntil(loop, [&] { return finished(); }));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].isError);
    EXPECT_TRUE(events[0].response.empty());
}

}  // namespace

TEST_F(CurlHttpClientTest, ARequestCarriesNoHeadersButTheOnesItAsksFor) {
    // httplib's header map sorts names without regard to case, which is why they come out below in
    // alphabetical order, whatever order they were sent in.
    std::multimap<std::string, std::string, httplib::detail::ci> received;
    std::mutex mutex;
    server.server.Post("/probe", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        received = req.headers;
        res.set_content("{}", "application/json");
    });
    server.start();

    HttpRequest request;
    request.url = server.url("probe");
    request.body = R"({"route":"probe"})";
    send(request);
    ASSERT_TRUE(support::runUntil(loop, [&] { return finished(); }));
    std::lock_guard lock(mutex);
    std::vector<std::string> names;
    for (const auto& [name, value] : received)
        if (name.rfind("REMOTE_", 0) != 0 && name.rfind("LOCAL_", 0) != 0) names.push_back(name);  // the server's own
    // Left to itself libcurl adds an Accept header and, for a POST, a form Content-Type; neither
    // may appear. Content-Length and Host are what HTTP/1.1 needs to carry this body.
    EXPECT_EQ(names, (std::vector<std::string>{"Content-Length", "Host"}));
}

TEST_F(CurlHttpClientTest, AnAnswerThatTricklesEndsInAnErrorAtTheOverallTimeLimit) {
    server.server.Post("/slow", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            // A byte every 50 ms keeps the connection busy, so a limit on silence would not trip.
            // The overall limit of 500 ms has to end it, some ten bytes in.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return sink.write("x", 1);  // one byte at a time, never the end
        });
    });
    server.start();

    // A second client on the same loop with its own short limit. Being local to the test, it is
    // gone before the fixture's server is stopped.
    CurlHttpClient bounded(loop, {.totalTimeoutMs = 500});
    HttpRequest request;
    request.url = server.url("slow");
    const auto started = std::chrono::steady_clock::now();
    bounded.request(request, [this](const HttpEvent& e) { events.push_back(e); });
    ASSERT_TRUE(support::runUntil(loop, [&] { return finished(); }, std::chrono::milliseconds(4000)))
        << "a trickling answer keeps its connection open for ever";
    EXPECT_TRUE(events.back().isError);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2000));
    EXPECT_EQ(bounded.inFlight(), 0u);
}
