/*
 * Checks the client's start-up input on two levels: direct calls to parseOptions and
 * unusableDirectory, and runs of the built client as a child process. The direct tests go through
 * parse, where nullopt means start-up may go on and a number is the exit status to end with. The
 * process tests go through runClient, which waits for the child and hands back its status with its
 * stderr. The last test also needs a LoggingStandin running first, because the client's arguments
 * carry the ports it reports.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "engine/services/DiskIo.h"
#include "engine/services/ServiceTestSupport.h"
#include "support/BuildPaths.h"

extern char** environ;

namespace app {
namespace {

// Takes the words by value because argv points into writable strings, which this copy owns during
// the call. The program name goes in before any pointer is taken, since an insertion can move the
// strings. {"--help"} becomes argc 2 with argv "brenvale", "--help", null; the null is not
// counted.
std::optional<int> parse(std::vector<std::string> arguments, AppOptions& options) {
    arguments.insert(arguments.begin(), "brenvale");
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return parseOptions(static_cast<int>(arguments.size()), argv.data(), options);
}

// scripts/run.sh answers --help without building the client, from a copy of the client's flags.
TEST(AppOptions, TheRunScriptsCopyOfTheFlagsIsWhatTheClientPrints) {
    AppOptions options;
    ::testing::internal::CaptureStdout();
    const auto status = parse({"--help"}, options);
    const std::string help = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    const auto options_ = help.find("Options:");
    ASSERT_NE(options_, std::string::npos);
    // Compares to the very end of the output, so a trailing newline counts too. A file that cannot
    // be read shows up as "(missing)" in the failure.
    EXPECT_EQ(help.substr(options_), engine::disk::readWhole(BRENVALE_CLIENT_FLAGS).value_or("(missing)"))
        << "write the client's --help from \"Options:\" on into scripts/client-flags.txt";
}

TEST(AppOptions, BadFlagsEndWithStatusOne) {
    // 0 and 65536 lie just outside the port range 1 to 65535, whose two ends GoodFlagsAreTaken
    // accepts.
    const std::vector<std::vector<std::string>> bad = {
        {"--http-port", "99999"}, {"--http-port", "0"},       {"--push-port", "65536"}, {"--push-port", "-1"},
        {"--http-port", "port"},  {"--log-level", "verbose"}, {"--size", "640"},        {"--no-such-flag"},
    };
    for (const auto& arguments : bad) {
        AppOptions options;
        EXPECT_EQ(parse(arguments, options), 1) << arguments[0] << " " << arguments.back();
    }
}

TEST(AppOptions, GoodFlagsAreTaken) {
    AppOptions options;
    EXPECT_EQ(parse({"--http-port", "65535", "--push-port", "1", "--log-level", "debug", "--credentials-in-memory",
                     "--allow-credentials-file"},
                    options),
              std::nullopt);
    EXPECT_EQ(options.httpPort, 65535);
    EXPECT_EQ(options.pushPort, 1);
    EXPECT_EQ(options.logLevel, engine::Log::Level::debug);
    EXPECT_TRUE(options.credentialsInMemory);

    AppOptions defaults;
    EXPECT_EQ(parse({}, defaults), std::nullopt);
    EXPECT_EQ(defaults.logLevel, engine::Log::Level::info);
    EXPECT_FALSE(defaults.credentialsInMemory);
    for (const auto& [text, level] : std::vector<std::pair<std::string, engine::Log::Level>>{
             {"error", engine::Log::Level::error}, {"warning", engine::Log::Level::warning}}) {
        // Fresh options for each level, so a value left by the round before cannot satisfy the
        // check.
        AppOptions chosen;
        EXPECT_EQ(parse({"--log-level", text}, chosen), std::nullopt);
        EXPECT_EQ(chosen.logLevel, level) << text;
    }
}

TEST(AppOptions, DirectoriesThatCannotServeAreNamed) {
    engine::TempDirectory temp;
    const auto shipped = temp.path() / "assets";
    engine::disk::makeDirectories(shipped);
    engine::disk::writeAtomic(shipped / "globalData", "{}");
    engine::disk::writeAtomic(temp.path() / "plain-file", "x");

    // Neither "new" nor "documents" exists yet, so the call has to create both levels, which the
    // next check confirms.
    EXPECT_EQ(unusableDirectory(temp.path() / "new" / "documents", shipped), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "new" / "documents"));
    // The first two rows spoil only the documents path: nothing can be created under /proc, and a
    // regular file stands where a directory is needed. The last two keep a creatable documents
    // path and spoil only the resources.
    const std::vector<std::pair<std::filesystem::path, std::filesystem::path>> bad = {
        {"/proc/nope", shipped},
        {temp.path() / "plain-file", shipped},
        {temp.path() / "documents", temp.path() / "no-such-assets"},
        {temp.path() / "documents", temp.path()},  // exists, but holds no game data
    };
    for (const auto& [documents, resources] : bad) {
        auto problem = unusableDirectory(documents, resources);
        ASSERT_TRUE(problem) << documents << " " << resources;
        EXPECT_NE(problem->find("directory"), std::string::npos) << *problem;
    }
}

struct ClientRun {
    // Stays -1 when the client could not be spawned, which matches neither the 0 nor the 1 the
    // tests expect.
    int status = -1;
    std::string stderrText;
};

// The environment without a session bus: no Secret Service can answer.
std::vector<std::string> environmentWithoutSessionBus(const std::filesystem::path& runtime) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (!text.starts_with("DBUS_SESSION_BUS_ADDRESS=") && !text.starts_with("XDG_RUNTIME_DIR="))
            environment.push_back(text);
    }
    // Set to a directory of the test instead of merely dropped: D-Bus clients also look for a
    // socket named "bus" under XDG_RUNTIME_DIR, and this one has none.
    environment.push_back("XDG_RUNTIME_DIR=" + runtime.string());
    return environment;
}

// The result points into the strings of words, so words must outlive it and stay unchanged.
// posix_spawn finds the end of both argv and envp by the closing null.
std::vector<char*> pointers(std::vector<std::string>& words) {
    std::vector<char*> result;
    for (auto& word : words) result.push_back(word.data());
    result.push_back(nullptr);
    return result;
}

// Runs the built client with `arguments`, its stderr in a file of `temp`.
ClientRun runClient(const engine::TempDirectory& temp, std::vector<std::string> arguments,
                    std::vector<std::string> environment = {}) {
    const auto errors = temp.path() / "stderr";
    // A client that wrongly starts ends by itself instead of holding up the suite.
    arguments.emplace_back("--headless");
    // A caller's own --run-for wins; otherwise the run is bounded to 1500.
    if (std::find(arguments.begin(), arguments.end(), "--run-for") == arguments.end())
        for (const char* bound : {"--run-for", "1500"}) arguments.emplace_back(bound);
    arguments.insert(arguments.begin(), BRENVALE_CLIENT_BINARY);
    if (environment.empty()) environment = environmentWithoutSessionBus(temp.path());
    // Pointers are taken only now that both lists have their final contents.
    auto argv = pointers(arguments);
    auto envp = pointers(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These actions take effect in the child alone, and the test keeps its own stderr and stdout.
    // O_TRUNC makes the file hold just the latest run when a test starts the client several times.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    ClientRun run;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        ::waitpid(child, &status, 0);
        // An exit with 1 gives 1, while death by signal 11 gives 139, so a crash is not mistaken
        // for an orderly refusal.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.stderrText = engine::disk::readWhole(errors).value_or("");
    return run;
}

TEST(ClientBinary, BadStartUpInputEndsWithOneLineAndStatusOne) {
    engine::TempDirectory temp;
    const std::string documents = (temp.path() / "documents").string();
    const std::vector<std::vector<std::string>> bad = {
        {"--documents", "/proc/nope", "--credentials-in-memory"},
        {"--documents", documents, "--http-port", "99999"},
        {"--documents", documents, "--resources", (temp.path() / "missing").string()},
        {"--documents", documents, "--resources", temp.path().string()},
    };
    for (const auto& arguments : bad) {
        const ClientRun run = runClient(temp, arguments);
        EXPECT_EQ(run.status, 1) << arguments.back() << ": " << run.stderrText;
        // Counting newlines pins the output to a single line, so any further log line fails the
        // row.
        EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
    }
}

// The stand-in server on free ports, its log in `logFile`; stopped with the object.
class LoggingStandin {
public:
    explicit LoggingStandin(const std::filesystem::path& logFile) {
        int out[2];
        // The pipe carries the server's stdout back, the only way to learn which ports it got
        // after asking for port 0.
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<std::string> words = {support::paths::standinBinary(), "--http-port", "0", "--push-port", "0"};
        auto argv = pointers(words);
        // The pid is unspecified after a failed spawn, so it is reset to the value the destructor
        // skips.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // With the parent's write end closed, a server that dies early makes read return 0 and
        // ends the loop instead of blocking it. Both ports then stay 0.
        std::string line;  // "http <port> push <port>"
        char c = 0;
        while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(out[0]);
        std::string word;
        std::istringstream(line) >> word >> httpPort >> word >> pushPort;
    }
    ~LoggingStandin() {
        // kill with -1 would signal every process the user may signal, and with 0 the test's own
        // process group.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    int httpPort = 0;
    int pushPort = 0;

private:
    pid_t pid_ = -1;
};

TEST(ClientBinary, ASecondStartWithoutASecretServiceLogsInAsTheSameGuest) {
    engine::TempDirectory temp;
    const auto serverLog = temp.path() / "standin.log";
    LoggingStandin server(serverLog);
    // The push port is parsed last, so a positive value shows that the whole line arrived.
    ASSERT_GT(server.pushPort, 0) << "the stand-in server did not start";
    const std::vector<std::string> arguments = {"--documents", (temp.path() / "documents").string(), "--http-port",
                                                std::to_string(server.httpPort), "--push-port",
                                                std::to_string(server.pushPort), "--run-for", "3000"};
    // Both starts share the documents directory, and with no session bus the second can know the
    // guest only from what the first left on disk.
    for (int start = 1; start <= 2; ++start) {
        const ClientRun run = runClient(temp, arguments);
        ASSERT_EQ(run.status, 0) << run.stderrText;
        EXPECT_NE(run.stderrText.find("kept in the private file"), std::string::npos) << run.stderrText;
        EXPECT_NE(run.stderrText.find(fmt::format("[info] game server http://127.0.0.1:{}, push connection 127.0.0.1:{}",
                                                  server.httpPort, server.pushPort)),
                  std::string::npos)
            << run.stderrText;
        EXPECT_EQ(run.stderrText.find("password"), std::string::npos) << run.stderrText;
    }
    // "login of player 57 (new guest), ..." then "login of player 57, ..."
    const std::string logged = engine::disk::readWhole(serverLog).value_or("");
    std::vector<std::string> logins;
    std::istringstream lines(logged);
    for (std::string line; std::getline(lines, line);) {
        if (const auto at = line.find("login of player "); at != std::string::npos) logins.push_back(line.substr(at));
    }
    ASSERT_EQ(logins.size(), 2u) << logged;
    // 16 is the length of "login of player ", so the search starts at the number and cuts "login
    // of player 57 (new guest), ..." to "login of player 57".
    const std::string player = logins[0].substr(0, logins[0].find_first_of(" ,", 16));
    EXPECT_NE(logins[0].find("(new guest)"), std::string::npos) << logged;
    // The added comma keeps player 57 from matching 571.
    EXPECT_TRUE(logins[1].starts_with(player + ",")) << logged;
    EXPECT_EQ(logins[1].find("new guest"), std::string::npos) << logged;
}

}  // namespace
}  // namespace app
