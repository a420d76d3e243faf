/*
 * Runs the credential stores through one shared sequence of loads, a store and an erase, and
 * compares what the reads saw with one expected result, whichever backend answers. The session bus
 * environment picks the desktop backend, so tests set it before they build the credentials object.
 * The fixture captures stderr and the log for the whole test, so that either can be searched for
 * pieces of the secret afterwards. Answers come through the event loop, which has to be pumped
 * before results are read.
 */
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/loop/Clock.h"
#include "engine/services/DesktopCredentials.h"
#include "engine/services/DiskIo.h"
#include "engine/services/MemoryCredentials.h"
#include "engine/services/ServiceTestSupport.h"

namespace engine {
namespace {

// expectNoSecretIn searches for the email and part of the password by their literal text. Change
// them in both places, or the search can no longer find a leak.
const std::string kSecret = R"({"email":"player@example.org","password":"Tr0ub4dor&3-secret"})";

// Sets the session bus environment for one test and puts it back afterwards.
class BusEnvironment {
public:
    // Both variables are saved before either is changed. A null address removes the variable, and
    // the runtime directory is moved as well, because D-Bus clients may look there for the user's
    // bus when no address is set.
    BusEnvironment(const char* address, const std::filesystem::path& runtime) {
        save("DBUS_SESSION_BUS_ADDRESS");
        save("XDG_RUNTIME_DIR");
        if (address != nullptr) {
            ::setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
        } else {
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    // A variable that was absent is removed again instead of being set to an empty string, since
    // the two can mean different things to a reader.
    ~BusEnvironment() {
        for (auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

private:
    void save(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        // The value is copied because the pointer from getenv may stop being valid once setenv
        // changes the variable.
        saved_.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Sends the process's stderr to a file while it lives, for libraries that write there directly.
class StderrCapture {
public:
    explicit StderrCapture(std::filesystem::path file) : file_(std::move(file)) {
        // Flushing first sends text buffered before the capture to the old stderr, so it does not
        // end up in the file.
        std::fflush(stderr);
        // The duplicate keeps the original stderr open while descriptor 2 points at the file; the
        // destructor restores from it.
        saved_ = ::dup(STDERR_FILENO);
        int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StderrCapture() {
        // Text still buffered belongs to the capture, so it has to reach the file before the
        // descriptor is switched back.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    std::string text() const {
        std::fflush(stderr);
        return disk::readWhole(file_).value_or("");
    }

private:
    std::filesystem::path file_;
    int saved_;
};

class CredentialsTest : public ::testing::Test {
protected:
    // Stores, reads back, erases and reads again; returns what the reads saw.
    std::vector<Credentials::Result> roundTrip(Credentials& credentials) {
        // The callbacks hold references to these locals, so the loop has to deliver them before
        // the function returns.
        std::vector<Credentials::Result> reads;
        std::vector<bool> writes;
        credentials.load("auto_config", [&](const Credentials::Result& r) { reads.push_back(r); });
        credentials.store("auto_config", kSecret, [&](bool ok) { writes.push_back(ok); });
        credentials.load("auto_config", [&](const Credentials::Result& r) { reads.push_back(r); });
        credentials.erase("auto_config", [&](bool ok) { writes.push_back(ok); });
        credentials.load("auto_config", [&](const Credentials::Result& r) { reads.push_back(r); });
        // The five requests are made back to back without running the loop, so a value here would
        // mean a callback ran inside its own request.
        EXPECT_TRUE(reads.empty()) << "a callback ran inside the call";
        // The last load was asked after both writes, so its answer is taken as the sign that the
        // write reports are in too.
        EXPECT_TRUE(runUntil(loop, [&] { return reads.size() == 3; }));
        EXPECT_EQ(writes, (std::vector<bool>{true, true}));
        return reads;
    }

    static void expectRoundTrip(const std::vector<Credentials::Result>& reads) {
        // The size is asserted first because the lines below index the list; a failed ASSERT
        // returns from the function, which is why it is void.
        ASSERT_EQ(reads.size(), 3u);
        EXPECT_EQ(reads[0].status, Credentials::Status::missing);
        EXPECT_EQ(reads[1].status, Credentials::Status::found);
        EXPECT_EQ(reads[1].value, kSecret);
        EXPECT_EQ(reads[2].status, Credentials::Status::missing);
    }

    void expectNoSecretIn(const std::string& logged) {
        for (const std::string& text : {logged, stderrOutput.text()}) {
            EXPECT_EQ(text.find("Tr0ub4dor"), std::string::npos) << text;
            EXPECT_EQ(text.find("player@example.org"), std::string::npos) << text;
        }
    }

    ManualClock clock;
    EventLoop loop{clock};
    TempDirectory temp;
    // The stderr file lives in a directory of its own, because one test asserts that temp stays
    // empty.
    TempDirectory outputs;
    StderrCapture stderrOutput{outputs.path() / "stderr"};
    LogCapture log;
};

TEST_F(CredentialsTest, MemoryRoundTripAndFailure) {
    MemoryCredentials credentials(loop);
    expectRoundTrip(roundTrip(credentials));

    // A failing store still answers, and with a status different from missing, so callers can tell
    // "no value" from "could not read".
    credentials.failing = true;
    std::optional<Credentials::Result> read;
    credentials.load("auto_config", [&](const Credentials::Result& r) { read = r; });
    loop.runOnce();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->status, Credentials::Status::failed);
}

TEST_F(CredentialsTest, SessionMemoryAsksNoProviderAndWritesNothing) {
    BusEnvironment bus("unix:path=/nonexistent/brenvale-bus", temp.path());
    {
        DesktopCredentials credentials(loop, temp.path(), CredentialsKeeping::sessionMemory);
        // The bus address leads nowhere, and a service that asked it would be "probing" at this
        // point, as in the next test.
        EXPECT_EQ(credentials.backendName(), "memory");
        expectRoundTrip(roundTrip(credentials));
        // The round trip ends with an erase, so one more value is stored and left in place; had it
        // been written to disk, the check below would find it.
        credentials.store("auto_config", kSecret);
        loop.runOnce();
    }
    EXPECT_TRUE(std::filesystem::is_empty(temp.path())) << "a session-only secret reached the disk";
    expectNoSecretIn(log.text);
    EXPECT_NE(log.text.find("kept in memory"), std::string::npos);
}

TEST_F(CredentialsTest, AnUnreachableBusIsAskedWithoutBlockingThenFallsBack) {
    BusEnvironment bus("unix:path=/nonexistent/brenvale-bus", temp.path());
    DesktopCredentials credentials(loop, temp.path());
    EXPECT_EQ(credentials.backendName(), "probing");
    // The requests are made while the probe is still open. They wait for its outcome and are then
    // answered in order by the file backend.
    expectRoundTrip(roundTrip(credentials));
    EXPECT_EQ(credentials.backendName(), "file");
    expectNoSecretIn(log.text);
}

// A private session bus with no Secret Service on it: the provider question is answered "no"
// over D-Bus, quickly, and the values go to the private file.
TEST_F(CredentialsTest, ABusWithoutAProviderFallsBack) {
    // With --fork the daemon detaches once it has printed its address and process id, so the pipe
    // can be read and closed while the bus runs on. The id is needed to end it later.
    std::FILE* daemon = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
    ASSERT_NE(daemon, nullptr);
    char address[512] = {0};
    long pid = 0;
    bool started = std::fgets(address, sizeof address, daemon) != nullptr && std::fscanf(daemon, "%ld", &pid) == 1;
    ::pclose(daemon);
    if (!started) GTEST_SKIP() << "no dbus-daemon to start";
    std::string busAddress(address);
    // fgets keeps the newline, which is not part of the address. If the text held nothing else,
    // npos + 1 wraps to 0 and the whole string is erased.
    busAddress.erase(busAddress.find_last_not_of("\n") + 1);
    {
        BusEnvironment bus(busAddress.c_str(), temp.path());
        DesktopCredentials credentials(loop, temp.path());
        auto begin = std::chrono::steady_clock::now();
        expectRoundTrip(roundTrip(credentials));
        // Staying below the probe's time limit shows that the bus itself answered and the fallback
        // did not come from a timeout.
        EXPECT_LT(std::chrono::steady_clock::now() - begin,
                  std::chrono::milliseconds(DesktopCredentials::kProbeTimeoutMs));
        EXPECT_EQ(credentials.backendName(), "file");
    }
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    expectNoSecretIn(log.text);
}

TEST_F(CredentialsTest, WithoutASecretServiceAPrivateFileKeepsThemAcrossSessions) {
    BusEnvironment bus(nullptr, temp.path());
    const auto file = temp.path() / "credentials";
    {
        DesktopCredentials credentials(loop, temp.path());
        // With no bus address and nothing in the runtime directory the backend is settled at once,
        // without a "probing" phase.
        EXPECT_EQ(credentials.backendName(), "file");
        expectRoundTrip(roundTrip(credentials));
        // The round trip erased its value, so another is stored for the next session to find.
        bool stored = false;
        credentials.store("auto_config", kSecret, [&](bool ok) { stored = ok; });
        ASSERT_TRUE(runUntil(loop, [&] { return stored; }));
    }
    const auto said = log.text.find("kept in the private file");
    ASSERT_NE(said, std::string::npos) << log.text;
    // The second search starts one character past the first hit, so it finds only a repeated
    // notice; several operations in one session must give a single one.
    EXPECT_EQ(log.text.find("kept in the private file", said + 1), std::string::npos) << "said more than once";
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The first object is gone by now, so this one can know the value only from the file.
    DesktopCredentials nextSession(loop, temp.path());
    std::optional<Credentials::Result> read;
    nextSession.load("auto_config", [&](const Credentials::Result& r) { read = r; });
    ASSERT_TRUE(runUntil(loop, [&] { return read.has_value(); }));
    EXPECT_EQ(read->status, Credentials::Status::found);
    EXPECT_EQ(read->value, kSecret);

    // A damaged file is a failed read, reported without its contents.
    disk::writeAtomic(file, "{\"auto_config\": \"" + kSecret.substr(0, 20));
    // Cleared so that the wait below sees the new answer and not the earlier one. The same object
    // is asked again, so a failure also shows that the load went back to the file instead of
    // repeating the value it had found.
    read.reset();
    nextSession.load("auto_config", [&](const Credentials::Result& r) { read = r; });
    ASSERT_TRUE(runUntil(loop, [&] { return read.has_value(); }));
    EXPECT_EQ(read->status, Credentials::Status::failed);
    expectNoSecretIn(log.text);
}

}  // namespace
}  // namespace engine
