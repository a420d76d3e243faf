// The stand-in server binary over real HTTP and TCP on 127.0.0.1, on free ports, every wait bounded.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "support/BuildPaths.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr auto startTimeout = std::chrono::seconds(10);
constexpr auto stopTimeout = std::chrono::seconds(5);
constexpr int readTimeoutMs = 5000;

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One run of the server binary; stderr (its log) goes to a file read after the stop.
class StandinProcess {
public:
    explicit StandinProcess(std::vector<std::string> extraArguments) {
        logFile = std::filesystem::temp_directory_path() /
                  ("standin-" + std::to_string(getpid()) + "-" + std::to_string(++runs) + ".log");
        int out[2];
        if (pipe(out) != 0) return;
        std::vector<std::string> arguments{support::paths::standinBinary(), "--http-port", "0", "--push-port", "0"};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        pid = fork();
        if (pid == 0) {
            int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out[1], STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
            std::vector<char*> argv;
            for (auto& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        readyLine = readLine(out[0]);
        close(out[0]);
        std::istringstream words(readyLine);
        std::string httpWord, pushWord;
        words >> httpWord >> httpPort >> pushWord >> pushPort;
    }

    ~StandinProcess() { stop(); }

    bool ready() const { return httpPort > 0 && pushPort > 0; }

    // The exit status after SIGTERM; -1 when it had to be killed.
    int stop() {
        if (pid <= 0) return exitStatus;
        kill(pid, SIGTERM);
        auto deadline = Clock::now() + stopTimeout;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                pid = 0;
                return exitStatus = -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid = 0;
        return exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string log() const { return readFile(logFile); }

    httplib::Result post(const std::string& route, const json& body) const {
        httplib::Client client("127.0.0.1", httpPort);
        client.set_connection_timeout(2);
        client.set_read_timeout(5);
        return client.Post(("/" + route).c_str(), body.dump(), "application/json");
    }

    json answer(const std::string& route, const json& body) const {
        auto result = post(route, body);
        if (!result) return nullptr;
        return json::parse(result->body, nullptr, false);
    }

    int httpPort = 0;
    int pushPort = 0;
    std::string readyLine;

private:
    static std::string readLine(int descriptor) {
        std::string line;
        auto deadline = Clock::now() + startTimeout;
        while (Clock::now() < deadline) {
            pollfd watched{descriptor, POLLIN, 0};
            if (poll(&watched, 1, 100) <= 0) continue;
            char c;
            if (read(descriptor, &c, 1) != 1 || c == '\n') break;
            line += c;
        }
        return line;
    }

    static inline int runs = 0;
    pid_t pid = -1;
    int exitStatus = -1;
    std::filesystem::path logFile;
};

// A blocking loopback TCP client whose reads give up after a while.
class PushClient {
public:
    explicit PushClient(int port) {
        socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        connected = connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~PushClient() { close(socket); }

    void send(const std::string& bytes) const { ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    // Exactly `count` bytes, or what came before the peer closed or the time ran out.
    std::string receive(std::size_t count, int timeoutMs = readTimeoutMs) const {
        std::string bytes;
        auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (bytes.size() < count && Clock::now() < deadline) {
            pollfd watched{socket, POLLIN, 0};
            if (poll(&watched, 1, 50) <= 0) continue;
            char buffer[256];
            auto got = recv(socket, buffer, std::min(sizeof buffer, count - bytes.size()), 0);
            if (got <= 0) break;
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        return bytes;
    }

    std::optional<json> receiveFrame() const {
        auto prefix = receive(6);
        if (prefix.size() != 6) return std::nullopt;
        auto body = receive(std::stoul(prefix));
        return json::parse(body, nullptr, false);
    }

    bool closedByPeer() const {
        pollfd watched{socket, POLLIN, 0};
        if (poll(&watched, 1, readTimeoutMs) <= 0) return false;
        char c;
        return recv(socket, &c, 1, 0) == 0;
    }

    bool connected = false;

private:
    int socket = -1;
};

std::string frame(const json& body) {
    auto text = body.dump();
    auto length = std::to_string(text.size());
    return std::string(6 - length.size(), '0') + length + text;
}

json guestLoginRequest(std::optional<int> globalDataVersion = 18) {
    json request{{"autoConfigData", json::object()},
                 {"uid", "device-1"},
                 {"clientVersion", "1.2.2"},
                 {"resolution", "640x1136"},
                 {"deviceToken", ""}};
    if (globalDataVersion) request["globalDataVersion"] = *globalDataVersion;
    return request;
}

json credentialsOf(const json& loginAnswer) {
    return loginAnswer["p"]["autoConfigData"];
}

json loginWith(const json& credentials) {
    auto request = guestLoginRequest();
    request["autoConfigData"] = credentials;
    return request;
}

class StandinServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.ready()) << "no ready line, got: " << server.readyLine; }

    StandinProcess server{{"--push-every", "1"}};
};

TEST_F(StandinServerTest, GuestLoginAnswersAnEnvelopeWithNewCredentialsAndItsLength) {
    auto result = server.post("auth", guestLoginRequest());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->get_header_value("len"), std::to_string(result->body.size()));

    auto answer = json::parse(result->body);
    EXPECT_EQ(answer["f"], "authorization");
    const auto& p = answer["p"];
    EXPECT_FALSE(p.contains("incorrectFlag"));
    EXPECT_TRUE(p["userId"].is_number_integer());
    EXPECT_GE(p["verifyHash"].get<std::string>().size(), 16u);
    EXPECT_FALSE(credentialsOf(answer)["email"].get<std::string>().empty());
    EXPECT_GE(credentialsOf(answer)["password"].get<std::string>().size(), 12u);
    EXPECT_EQ(p["data"]["userType"], 1);

    // A second guest is another account with other credentials and another session.
    auto other = server.answer("auth", guestLoginRequest());
    EXPECT_NE(other["p"]["userId"], p["userId"]);
    EXPECT_NE(credentialsOf(other), credentialsOf(answer));
    EXPECT_NE(other["p"]["verifyHash"], p["verifyHash"]);
}

TEST_F(StandinServerTest, StoredCredentialsLogBackInAndAWrongPasswordIsRefused) {
    auto guest = server.answer("auth", guestLoginRequest());
    auto credentials = credentialsOf(guest);

    auto again = server.answer("auth", loginWith(credentials));
    EXPECT_EQ(again["p"]["userId"], guest["p"]["userId"]);
    EXPECT_EQ(again["p"]["autoConfigData"], json::object()) << "nothing new for the client to store";
    EXPECT_NE(again["p"]["verifyHash"], guest["p"]["verifyHash"]) << "every login opens a new session";

    auto wrong = credentials;
    wrong["password"] = "not-" + credentials["password"].get<std::string>();
    auto refused = server.answer("auth", loginWith(wrong));
    EXPECT_EQ(refused["f"], "authorization");
    EXPECT_TRUE(refused["p"].contains("incorrectFlag"));
    EXPECT_FALSE(refused["p"].contains("verifyHash"));

    // Credentials from before a restart of the stand-in are taken as they come.
    auto unknown = server.answer("auth", loginWith({{"email", "someone@example.invalid"}, {"password", "pw"}}));
    EXPECT_FALSE(unknown["p"].contains("incorrectFlag"));
    EXPECT_TRUE(unknown["p"]["userId"].is_number_integer());
}

TEST_F(StandinServerTest, GameDataGoesAlongOnlyToAClientHoldingAnOlderVersion) {
    auto shipped = json::parse(readFile(support::paths::gameData()));
    struct Case {
        std::optional<int> held;
        bool sent;
    };
    for (auto [held, sent] : {Case{17, true}, Case{std::nullopt, true}, Case{18, false}, Case{25, false}}) {
        auto p = server.answer("auth", guestLoginRequest(held))["p"];
        SCOPED_TRACE(held ? std::to_string(*held) : "no version");
        EXPECT_EQ(p["globalDataVersion"], 18);
        EXPECT_EQ(p.contains("globalData"), sent);
        if (sent) {
            EXPECT_EQ(p["globalData"], shipped);
        }
    }
}

TEST_F(StandinServerTest, UnknownRoutesAndNamesThatAreNoRouteAnswer404) {
    for (std::string route :
         {"noSuchRoute", "..%2Fauth", "auth-refused", "checkLoginUnique%2F..%2F..%2Fauth", "auth%0Aforged", ""}) {
        auto result = server.post(route, json::object());
        ASSERT_TRUE(result) << route;
        EXPECT_EQ(result->body, "404") << route;
    }
    EXPECT_EQ(server.answer("checkLoginUnique", json::object())["f"], "checkLoginUniqueResponse");
}

TEST_F(StandinServerTest, ADeeplyNestedBodyIsReadAsNoRecordAndTheServerStaysUp) {
    httplib::Client client("127.0.0.1", server.httpPort);
    client.set_read_timeout(5);
    const std::string nested = std::string(200'000, '[') + std::string(200'000, ']');
    auto result = client.Post("/checkLoginUnique", nested, "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(server.answer("checkLoginUnique", json::object())["f"], "checkLoginUniqueResponse");
}

// libcurl connects on one pass of the client's loop and sends on the next: a pass that stalls for
// seconds (a loaded machine, a sanitized build) must still get its answer, not a closed connection.
TEST_F(StandinServerTest, ARequestSentSecondsAfterItsConnectionOpenedIsStillAnswered) {
    PushClient connection(server.httpPort);
    ASSERT_TRUE(connection.connected);
    std::this_thread::sleep_for(std::chrono::seconds(6));
    connection.send("POST /checkLoginUnique HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n\r\n{}");
    EXPECT_EQ(connection.receive(12), "HTTP/1.1 200");
}

TEST_F(StandinServerTest, PushSignalAsksToFetchAndQueuesTheSampleEntries) {
    auto login = server.answer("auth", guestLoginRequest());
    json session{{"userId", std::to_string(login["p"]["userId"].get<long>())},
                 {"verifyHash", login["p"]["verifyHash"]}};

    // The login leaves the sample entries waiting; a fetch takes them, the next finds none.
    auto first = server.answer("checkUpdatesQueueOnServer", session);
    EXPECT_EQ(first["f"], "checkUpdatesQueueOnServerResponse");
    ASSERT_GE(first["p"].size(), 1u);
    for (const auto& entry : first["p"]) {
        EXPECT_TRUE(entry["functionName"].is_string());
        EXPECT_TRUE(entry.contains("data"));
    }
    EXPECT_EQ(server.answer("checkUpdatesQueueOnServer", session)["p"], json::array());

    PushClient push(server.pushPort);
    ASSERT_TRUE(push.connected);
    auto hello = frame(session);
    push.send(hello.substr(0, 4));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    push.send(hello.substr(4));

    auto signal = push.receiveFrame();
    ASSERT_TRUE(signal);
    EXPECT_EQ((*signal)["p"], 0);
    EXPECT_EQ(server.answer("checkUpdatesQueueOnServer", session)["p"], first["p"]);
}

TEST_F(StandinServerTest, PushConnectionWithoutALengthPrefixIsClosed) {
    PushClient push(server.pushPort);
    ASSERT_TRUE(push.connected);
    push.send("abcdef{}");
    EXPECT_TRUE(push.closedByPeer());

    // The server goes on serving.
    PushClient next(server.pushPort);
    EXPECT_TRUE(next.connected);
    EXPECT_TRUE(server.post("auth", guestLoginRequest()));
}

TEST_F(StandinServerTest, CellInfoAnswersTheObjectOnTheCellAskedAbout) {
    struct Case {
        json request;
        std::string owner;  // info.userId, "" for none
        bool field, camp;
    };
    const std::vector<Case> cases = {
        {{{"x", 13}, {"y", 14}, {"objectType", 3}}, "8", false, false},  // the table wins over the type
        {{{"x", 5}, {"y", 3}}, "0", true, false},
        {{{"x", 21}, {"y", 8}}, "", false, true},
        {{{"x", 1000}, {"y", 1000}, {"userId", 57}}, "57", false, false},
        {{{"x", 700}, {"y", 9}, {"objectType", 2}}, "0", true, false},
        {{{"x", 700}, {"y", 10}, {"objectType", 1}}, "8", false, false},
        {{{"x", 700}, {"y", 11}}, "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.dump());
        auto answer = server.answer("getCellInfo", c.request);
        ASSERT_EQ(answer["f"], "showCellInfo");
        const auto& p = answer["p"];
        EXPECT_EQ(p["x"], c.request["x"]);
        EXPECT_EQ(p["y"], c.request["y"]);
        const auto& info = p["info"];
        const json owner = info.value("userId", json());
        EXPECT_EQ(owner.is_string() ? owner.get<std::string>() : owner.is_null() ? "" : owner.dump(), c.owner);
        EXPECT_EQ(info.contains("gatheringSpeed"), c.field);
        EXPECT_EQ(info.contains("count") && !info.contains("userId"), c.camp);
    }
}

TEST(StandinServer, LogsNeitherPasswordsNorSessionTokensAndStopsCleanly) {
    StandinProcess server({"--push-every", "0"});
    ASSERT_TRUE(server.ready());
    auto login = server.answer("auth", guestLoginRequest());
    auto password = credentialsOf(login)["password"].get<std::string>();
    auto verifyHash = login["p"]["verifyHash"].get<std::string>();
    json session{{"userId", login["p"]["userId"]}, {"verifyHash", verifyHash}};

    server.answer("auth", loginWith(credentialsOf(login)));
    auto report = session;
    report.update({{"error", "failed near " + password + " and " + verifyHash},
                   {"functionName", "UserClass:getAutoConfig"},
                   {"clientVersion", "1.2.2"}});
    auto reportAnswer = server.answer("makeClientsErrorLogs", report);
    EXPECT_TRUE(reportAnswer["p"].empty()) << "an answer the client drops";
    // A store purchase's signature and a push or store token are secrets too.
    auto purchase = session;
    purchase.update({{"signature", "sig-4fd1e0aa"}, {"token", "tok-77c2b9"}, {"packName", "brenvale_gold5"}});
    server.answer("makePurchase", purchase);
    PushClient push(server.pushPort);
    push.send(frame(session));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    EXPECT_EQ(server.stop(), 0);
    auto log = server.log();
    EXPECT_NE(log.find("UserClass:getAutoConfig"), std::string::npos) << log;
    EXPECT_NE(log.find("identified"), std::string::npos) << log;
    EXPECT_EQ(log.find(password), std::string::npos) << log;
    EXPECT_EQ(log.find(verifyHash), std::string::npos) << log;
    EXPECT_NE(log.find("brenvale_gold5"), std::string::npos) << log;
    EXPECT_EQ(log.find("sig-4fd1e0aa"), std::string::npos) << log;
    EXPECT_EQ(log.find("tok-77c2b9"), std::string::npos) << log;
}

TEST(StandinServer, RefusesToStartWithoutItsFixtures) {
    auto empty = std::filesystem::temp_directory_path() / ("standin-empty-" + std::to_string(getpid()));
    std::filesystem::create_directories(empty);
    StandinProcess server({"--fixtures", empty.string()});
    EXPECT_FALSE(server.ready());
    EXPECT_EQ(server.stop(), 1);
    EXPECT_NE(server.log().find("auth.json"), std::string::npos) << server.log();
    std::filesystem::remove_all(empty);
}

// The shipped game data and the sample player must fit together, or the client fails on its first tick.
TEST_F(StandinServerTest, SampleGuestRecordFitsTheShippedGameData) {
    auto text = readFile(support::paths::gameData());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "the game data is one line";
    auto data = json::parse(text);
    for (auto table : {"buildings",
                       "units",
                       "unitsTypes",
                       "clothesInfo",
                       "bonuses",
                       "bonusesById",
                       "bonusesCategories",
                       "bonusesItems",
                       "researches",
                       "researchesTypes",
                       "researchesCategories",
                       "resources",
                       "resourcesPacks",
                       "accelerators",
                       "chests",
                       "itemsCategories",
                       "empireQuests",
                       "dailyAllianceQuests",
                       "mapNpc",
                       "mapBuildingsResources",
                       "godsHelp",
                       "heroesInfo",
                       "crystals",
                       "crystalsSlots",
                       "scoutingTypes",
                       "queuesRange",
                       "purchase",
                       "ratings",
                       "states",
                       "constants"})
        EXPECT_TRUE(data.contains(table) && !data[table].empty()) << table;
    EXPECT_EQ(data["unitsTypes"],
              (json{{"1", "infantry"}, {"2", "remote"}, {"3", "cavalry"}, {"4", "siege"}, {"5", "trap"}}));

    auto player = server.answer("auth", guestLoginRequest())["p"]["data"];
    for (const auto& [id, resource] : data["resources"].items()) {
        SCOPED_TRACE("resource " + id);
        EXPECT_TRUE(resource.contains("ru_name") && resource.contains("variable"));
        EXPECT_TRUE(player["resourcesGrowth"][id].contains("value"));
        EXPECT_TRUE(player["resources"][id].contains("value") && player["resources"][id].contains("secureValue"));
        EXPECT_EQ(player["resources"][id].contains("maxValue"), id != "6") << "gold has no cap";
    }
    for (const auto& [key, building] : player["farm"]["buildings"].items()) {
        auto level = std::to_string(building["level"].get<int>());
        EXPECT_TRUE(data["buildings"][building["buildingId"].get<std::string>()]["levels"].contains(level)) << key;
    }
    for (const auto& [key, unit] : player["farm"]["units"].items())
        EXPECT_TRUE(data["units"].contains(unit["unitId"].get<std::string>())) << key;
    // The numbers the castle and the alliance house show come from their own levels' values: every
    // castle level names its units per march, and the house holds the allied units stationed in it.
    for (const auto& [level, record] : data["buildings"]["1"]["levels"].items())
        EXPECT_GT(record["values"].value("maxUnitsOnOneMarch", 0), 1) << "castle level " << level;
    double stationed = 0, capacity = 0;
    for (const auto& [key, unit] : player["farm"]["units"].items())
        if (unit.value("enable", 0) == -3) stationed += unit["count"].get<double>();
    for (const auto& [key, building] : player["farm"]["buildings"].items())
        if (building["buildingId"] == "13")
            capacity = data["buildings"]["13"]["levels"][std::to_string(building["level"].get<int>())]["values"]
                           .value("allianceUnitsDefenceHelpCount", 0.0);
    EXPECT_GT(stationed, 0) << "the sample town holds allied units";
    EXPECT_GE(capacity, stationed) << "the alliance house has room for them";
    for (const auto& [unitId, eating] : player["farm"]["expendFoodUnits"].items())
        EXPECT_TRUE(data["units"].contains(unitId)) << unitId;
    if (!player["farm"]["expendFoodUnits"].empty()) {
        EXPECT_TRUE(player["bonuses"].contains("savingFood"));
    }
    for (const auto& [type, queue] : data["queuesRange"].items())
        EXPECT_TRUE(player["queuesRange"].contains(queue["queueName"].get<std::string>())) << type;
}

}  // namespace
