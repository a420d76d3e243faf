#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "engine/services/DiskIo.h"
#include "engine/services/ServiceTestSupport.h"

extern char** environ;

namespace app {
namespace {

std::optional<int> parse(std::vector<std::string> arguments, AppOptions& options) {
    arguments.insert(arguments.begin(), "brenvale");
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return parseOptions(static_cast<int>(arguments.size()), argv.data(), options);
}

TEST(AppOptions, BadFlagsEndWithStatusOne) {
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

    EXPECT_EQ(unusableDirectory(temp.path() / "new" / "documents", shipped), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "new" / "documents"));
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
    int status = -1;
    std::string stderrText;
};

// Runs the built client with `arguments`, its stderr in a file of `temp`.
ClientRun runClient(const engine::TempDirectory& temp, std::vector<std::string> arguments) {
    const auto errors = temp.path() / "stderr";
    // A client that wrongly starts ends by itself instead of holding up the suite.
    for (const char* bound : {"--headless", "--run-for", "1500", "--credentials-in-memory"}) arguments.emplace_back(bound);
    arguments.insert(arguments.begin(), BRENVALE_CLIENT_BINARY);
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    ClientRun run;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(child, &status, 0);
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
        {"--documents", "/proc/nope"},
        {"--documents", documents, "--http-port", "99999"},
        {"--documents", documents, "--resources", (temp.path() / "missing").string()},
        {"--documents", documents, "--resources", temp.path().string()},
    };
    for (const auto& arguments : bad) {
        const ClientRun run = runClient(temp, arguments);
        EXPECT_EQ(run.status, 1) << arguments.back() << ": " << run.stderrText;
        EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
    }
}

}  // namespace
}  // namespace app
