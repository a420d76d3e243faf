// Handling a login answer whose game data is about 5 MB, against merely decoding the same bytes; and
// the loop's stall when that game data is written to the cache.
// Memory: peakHeapMB is the most heap one handling held above what was held before it (counted by the
// operator new below); peakRssMB is the process's peak, best read with each case run alone
// (--benchmark_filter=...).
#include <malloc.h>
#include <sys/resource.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <thread>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/shell/ConstantClass.h"
#include "engine/assets/BuiltInAssets.h"
#include "engine/display/Stage.h"
#include "engine/services/DesktopFiles.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Shell.h"
#include "engine/loop/Clock.h"
#include "engine/loop/EventLoop.h"
#include "BenchLogin.h"
#include "HeapCounter.h"
#include "engine/net/HttpClient.h"
#include "engine/services/MemoryCredentials.h"

#include <simdjson.h>

#include "engine/records/Records.h"


namespace {

using nlohmann::json;

// Measures the heap one timed section needs above what was held when it began.
class HeapPeak {
public:
    void begin() {
        base_ = heap::liveBytes.load();
        heap::peakBytes = base_;
    }
    void end() { most_ = std::max(most_, heap::peakBytes.load() - base_); }
    double megabytes() const { return static_cast<double>(most_) / (1024.0 * 1024.0); }

private:
    size_t base_ = 0;
    size_t most_ = 0;
};

// Game data in the shape the server sends (buildings with levels, units, items, texts), written out
// building by building so that making it does not itself raise the peak memory being measured.
std::string syntheticGameDataText(size_t targetBytes) {
    json fixed = {{"resources", json::object()}, {"units", json::object()}};
    for (int id = 1; id <= 6; ++id)
        fixed["resources"][std::to_string(id)] = {{"variable", "resource" + std::to_string(id)}};
    for (int unit = 1; unit <= 5; ++unit)
        for (int level = 1; level <= 10; ++level)
            fixed["units"][std::to_string(unit)]["levels"][std::to_string(level)] = {
                {"expendFood", 0.01 * level}, {"attack", 10 * level}, {"defence", 8 * level}, {"speed", 3.5}};
    std::string text = fixed.dump();
    text.pop_back();
    text += R"(,"buildings":{)";
    for (int building = 1; text.size() < targetBytes; ++building) {
        json levels = json::object();
        for (int level = 1; level <= 30; ++level) {
            json cost = json::object();
            for (int r = 1; r <= 5; ++r) cost[std::to_string(r)] = 100 * level * r;
            levels[std::to_string(level)] = {
                {"giveResources", {{"1", 5 * level}, {"4", std::to_string(3 * level)}}},
                {"values", {{"maxResourceValue", 1000 * level}, {"maxSecureResourceValue", 200 * level}}},
                {"cost", cost},
                {"buildTime", 60 * level * level},
                {"requirements", json::array({{{"buildingId", building % 7 + 1}, {"level", level}}})},
                {"description", "Уровень " + std::to_string(level) + ": каменные стены и башни"}};
        }
        if (building > 1) text += ',';
        text += json(std::to_string(building)).dump() + ":" +
                json{{"levels", levels}, {"name", "building" + std::to_string(building)}}.dump();
    }
    return text + "}}";
}

std::string loginAnswerText() {
    json resources, growth;
    for (int id = 1; id <= 6; ++id) {
        resources[std::to_string(id)] = {{"value", 100}, {"maxValue", 1000}, {"secureValue", 0}};
        growth[std::to_string(id)] = {{"value", 1}};
    }
    const json rest = {{"globalDataVersion", 19},
                       {"userId", 57},
                       {"verifyHash", "hash"},
                       {"autoConfigData", json::object()},
                       {"data",
                        {{"resources", resources},
                         {"resourcesGrowth", growth},
                         {"queuesRange", {{"buildingsQueue", 1}}},
                         {"bonuses", json::object()}}}};
    std::string text = rest.dump();
    text.pop_back();
    return R"({"f":"authorization","p":)" + text + R"(,"globalData":)" + syntheticGameDataText(5 * 1024 * 1024) +
           "}}";
}

const std::string& answerText() {
    static const std::string text = loginAnswerText();
    return text;
}

double peakRssMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void reportPeakMemory(benchmark::State& state, const HeapPeak& heap) {
    state.counters["peakRssMB"] = peakRssMB();
    state.counters["peakHeapMB"] = heap.megabytes();
    state.counters["answerMB"] = static_cast<double>(answerText().size()) / (1024.0 * 1024.0);
}

using bench::InstallingShell;
using bench::LoginCatcher;

void BM_LoginAnswerDecodeAndInstall(benchmark::State& state) {
    engine::ManualClock clock;
    engine::EventLoop loop(clock);
    LoginCatcher http;
    engine::MemoryCredentials credentials(loop);  // a guest: nothing stored
    client::services().platform.http = &http;
    client::services().platform.credentials = &credentials;
    client::services().adopt<client::Shell>(std::make_shared<InstallingShell>());
    std::shared_ptr<client::UserClass>& user = client::USER;
    json& installed = client::DATA;
    client::NetworkClass link(loop);

    engine::HttpEvent event;
    event.phase = engine::HttpPhase::ended;
    event.response = answerText();
    HeapPeak heap;
    event.bytesTransferred = static_cast<int64_t>(answerText().size());
    for (auto _ : state) {
        state.PauseTiming();
        user.reset();
        installed = json();
        user = client::UserClass::create(link, json::object());
        loop.advance(clock, 1);  // the stored credentials are read on a later turn, then the login goes
        if (!http.loginListener) {
            state.SkipWithError("no login request was sent");
            break;
        }
        heap.begin();
        state.ResumeTiming();
        http.loginListener(event);
        loop.advance(clock, 1);
        heap.end();
        if (!user->loggedIn()) state.SkipWithError("the login answer was not installed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * answerText().size()));
    reportPeakMemory(state, heap);
    user.reset();
    client::resetServices();
}
BENCHMARK(BM_LoginAnswerDecodeAndInstall)->Unit(benchmark::kMillisecond);

// Times `decode` of the answer into a record: the last record is freed outside the timed part, as
// in the case above. Gives the milliseconds of one decode.
template <class Decode>
double timeDecodes(benchmark::State& state, Decode decode) {
    const std::string& text = answerText();
    HeapPeak heap;
    json decoded;
    double ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        decoded = json();
        heap.begin();
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        if (!decode(text, decoded)) {
            state.SkipWithError("the answer was refused");
            return 0;
        }
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        heap.end();
        benchmark::DoNotOptimize(decoded);
    }
    const double perDecode = ms / static_cast<double>(state.iterations());
    state.counters["msPerDecode"] = perDecode;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    reportPeakMemory(state, heap);
    return perDecode;
}

double decodeOnlyMs = 0;

void BM_DecodeOnly(benchmark::State& state) {
    decodeOnlyMs = timeDecodes(state, [](const std::string& text, json& out) {
        out = json::parse(text);
        return true;
    });
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond);

// The peer of the decode: the same bytes parsed into a simdjson DOM by one parser kept across
// iterations (its buffers reused, as that library is meant to be used); vsDecode is the decode's time
// (BM_DecodeOnly, just before in this run) over this one's.
double domParseMs = 0;

void BM_SimdjsonDomParse(benchmark::State& state) {
    const std::string& text = answerText();
    const simdjson::padded_string padded(text);
    simdjson::dom::parser parser;
    double ms = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        simdjson::dom::element root;
        const auto error = parser.parse(padded).get(root);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        if (error) {
            state.SkipWithError(simdjson::error_message(error));
            return;
        }
        benchmark::DoNotOptimize(root);
    }
    domParseMs = ms / static_cast<double>(state.iterations());
    state.counters["msPerParse"] = domParseMs;
    if (decodeOnlyMs > 0) state.counters["vsDecode"] = decodeOnlyMs / domParseMs;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SimdjsonDomParse)->Unit(benchmark::kMillisecond);

// Decoders of the same bytes into the same nlohmann::json, timed as BM_DecodeOnly; vsSimdjsonDom is
// the time over BM_SimdjsonDomParse's, just before in this run.
template <class Decode>
void decodeIntoRecord(benchmark::State& state, Decode decode) {
    const double ms = timeDecodes(state, decode);
    if (domParseMs > 0 && ms > 0) state.counters["vsSimdjsonDom"] = ms / domParseMs;
}

// The client's decode: the caps' pass over the text, then the walk straight into the record.
void BM_ParseJson(benchmark::State& state) {
    decodeIntoRecord(state, [](const std::string& text, json& out) {
        std::optional<json> decoded = engine::records::parseJson(text);
        if (!decoded) return false;
        out = std::move(*decoded);
        return true;
    });
}
BENCHMARK(BM_ParseJson)->Unit(benchmark::kMillisecond);

// nlohmann's own lexer with a builder that moves keys and texts into place.
class MovingBuilder {
public:
    explicit MovingBuilder(json& root) : root_(root) {}
    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(json::number_integer_t value) { return put(value); }
    bool number_unsigned(json::number_unsigned_t value) { return put(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return put(value); }
    bool string(json::string_t& value) { return put(std::move(value)); }
    bool binary(json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(json::string_t& name) {
        json::object_t& members = *open_.back()->get_ptr<json::object_t*>();
        member_ = &members.insert_or_assign(std::move(name), nullptr).first->second;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    json& place() {
        if (open_.empty()) return root_;
        if (open_.back()->is_array()) return open_.back()->get_ptr<json::array_t*>()->emplace_back();
        return *member_;
    }
    template <class Value>
    bool put(Value&& value) {
        place() = std::forward<Value>(value);
        return true;
    }
    bool open(json&& empty) {
        json& made = place();
        made = std::move(empty);
        open_.push_back(&made);
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }
    json& root_;
    std::vector<json*> open_;
    json* member_ = nullptr;
};

void BM_NlohmannSaxMovingBuilder(benchmark::State& state) {
    decodeIntoRecord(state, [](const std::string& text, json& out) {
        MovingBuilder builder(out);
        return json::sax_parse(text, &builder);
    });
}
BENCHMARK(BM_NlohmannSaxMovingBuilder)->Unit(benchmark::kMillisecond);

// A simdjson DOM first (its parser kept, as in BM_SimdjsonDomParse), then the record copied out of it.
void copyOut(simdjson::dom::element from, json& out) {
    using Kind = simdjson::dom::element_type;
    switch (from.type()) {
        case Kind::ARRAY: {
            out = json::array();
            const simdjson::dom::array items = from.get_array().value_unsafe();
            json::array_t& into = *out.get_ptr<json::array_t*>();
            into.reserve(items.size());
            for (const simdjson::dom::element item : items) copyOut(item, into.emplace_back());
            return;
        }
        case Kind::OBJECT: {
            out = json::object();
            const simdjson::dom::object members = from.get_object().value_unsafe();
            json::object_t& into = *out.get_ptr<json::object_t*>();
            for (const auto [key, value] : members) copyOut(value, into[std::string(key)]);
            return;
        }
        // Unsigned below 2^63 as nlohmann gives it (a -0 would come out unsigned: not in this answer).
        case Kind::INT64: {
            const int64_t value = from.get_int64().value_unsafe();
            if (value < 0) out = value;
            else out = static_cast<uint64_t>(value);
            return;
        }
        case Kind::UINT64: out = from.get_uint64().value_unsafe(); return;
        case Kind::DOUBLE: out = from.get_double().value_unsafe(); return;
        case Kind::STRING: out = std::string(from.get_string().value_unsafe()); return;
        case Kind::BOOL: out = from.get_bool().value_unsafe(); return;
        case Kind::NULL_VALUE: out = nullptr; return;
    }
}

void BM_SimdjsonDomCopiedIntoRecord(benchmark::State& state) {
    simdjson::dom::parser parser;
    decodeIntoRecord(state, [&parser](const std::string& text, json& out) {
        const simdjson::padded_string padded(text);
        simdjson::dom::element root;
        if (parser.parse(padded).get(root)) return false;
        copyOut(root, out);
        return true;
    });
}
BENCHMARK(BM_SimdjsonDomCopiedIntoRecord)->Unit(benchmark::kMillisecond);

// What making this type costs with no text read at all: the same record copied from a decoded one
// (its nodes allocated and linked, its texts copied; the walk reads a tree scattered over the heap
// where a decoder reads bytes in order, so this is no strict floor).
void BM_RecordCopied(benchmark::State& state) {
    const json decodedOnce = json::parse(answerText());
    decodeIntoRecord(state, [&decodedOnce](const std::string&, json& out) {
        out = decodedOnce;
        return true;
    });
}
BENCHMARK(BM_RecordCopied)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Turns the loop until the install recorded the new version, for up to five seconds.
bool runUntilRecorded(engine::EventLoop& loop, const client::ConstantClass& constant) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (constant.settings["globalDataVersion"] != 19) {
        if (std::chrono::steady_clock::now() > limit) return false;
        loop.runOnce();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// The loop's stall when a login brings newer game data: the cache written from the loop as it once
// was (dump, then the atomic write with its fsync), against `getGlobalData` handing the dump and the
// write to the files' worker. Each handling gets a freshly decoded answer, as a login does; the
// decoding and the wait for the write are outside the timed part.
struct GameDataInstall {
    engine::SystemClock clock;
    engine::EventLoop loop{clock};
    engine::Stage stage{loop, {640, 1136}};
    std::filesystem::path documents =
        std::filesystem::temp_directory_path() / ("brenvale-bench-" + std::to_string(::getpid()));
    engine::DesktopFiles files{documents, engine::builtInAssetsDirectory()};

    GameDataInstall() {
        client::Platform platform;
        platform.loop = &loop;
        platform.clock = &clock;
        platform.files = &files;
        platform.stage = &stage;
        client::setPlatform(platform);
    }
    ~GameDataInstall() {
        client::setPlatform({});
        std::error_code ignored;
        std::filesystem::remove_all(documents, ignored);
    }
    static json decodedReply() { return std::move(json::parse(answerText())["p"]); }
};

void BM_GameDataCacheWrittenOnTheLoop(benchmark::State& state) {
    GameDataInstall install;
    for (auto _ : state) {
        state.PauseTiming();
        json reply = GameDataInstall::decodedReply();
        state.ResumeTiming();
        install.files.writeFileAtomic("globalData", reply["globalData"].dump());
        state.PauseTiming();
        reply = json();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameDataCacheWrittenOnTheLoop)->Unit(benchmark::kMillisecond);

void BM_GameDataCacheWrittenByGetGlobalData(benchmark::State& state) {
    GameDataInstall install;
    client::ConstantClass constant(640, 1136);
    for (auto _ : state) {
        state.PauseTiming();
        constant.settings["globalDataVersion"] = 18;
        json reply = GameDataInstall::decodedReply();
        state.ResumeTiming();
        auto data = constant.getGlobalData(reply);
        state.PauseTiming();
        benchmark::DoNotOptimize(data);
        if (!runUntilRecorded(install.loop, constant)) state.SkipWithError("the cache write never reported");
        data.reset();
        reply = json();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameDataCacheWrittenByGetGlobalData)->Unit(benchmark::kMillisecond);

}  // namespace
