// Typing into the chat's input line over a logged-in player, headless: the line already holds N
// characters (100, 1,000, 100,000) and each iteration types one more and deletes it again, as a
// person does, so the field, its listener and the drawn mirror each handle two edits.
// - BM_TypeIntoChatLine/N: ms per edit (msPerEdit), and vsShortLine, its ratio to the 100-character
//   line of the same run: the mirror measures only the end it shows, so the ratio stays near 1.
// - BM_CutCharacterByCharacter/N: the peer, the same end found by cutting one character after
//   another off the front and measuring the rest (100 and 1,000 characters only; it grows as N²).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "MessengerScene.h"
#include "client/shell/GlobalHelpers.h"
#include "client/uikit/Retranslator.h"
#include "engine/widgets/TextField.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::MessengerScene;

std::string lineOf(int64_t characters) {
    static const std::string piece = "Привет, как дела? ";  // 18 characters, Cyrillic and ASCII
    std::string line;
    while (static_cast<int64_t>(client::string::length(line)) + 18 <= characters) line += piece;
    while (static_cast<int64_t>(client::string::length(line)) < characters) line += "a";
    return line;
}

struct ChatLine {
    MessengerScene scene;
    engine::TextField* field = nullptr;
    client::Retranslator* mirror = nullptr;

    explicit ChatLine(int64_t characters) {
        scene.chat = std::make_shared<client::ChatClass>();
        scene.chat->show(nlohmann::json::object());
        field = scene.chat->messageInput.textField().get();
        mirror = scene.chat->messageInput.retranslator.get();
        if (!field || !mirror) return;
        mirror->tap();  // the keyboard goes to the field
        const std::string line = lineOf(characters);
        field->setText(line);
        mirror->setText(line);
        scene.frame();
    }
    bool ready() const { return field && mirror && scene.keyboard.focused() == field; }
};

double shortLineMs = 0;

void BM_TypeIntoChatLine(benchmark::State& state) {
    ChatLine line(state.range(0));
    if (!line.ready()) {
        state.SkipWithError("the chat has no input line with the keyboard");
        return;
    }
    const auto started = Clock::now();
    for (auto _ : state) {
        line.scene.keyboard.typeText("ж");
        line.scene.keyboard.pressBackspace();
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    const double perEdit = ms / static_cast<double>(state.iterations()) / 2;
    state.counters["msPerEdit"] = perEdit;
    if (state.range(0) == 100) shortLineMs = perEdit;
    if (shortLineMs > 0) state.counters["vsShortLine"] = perEdit / shortLineMs;
    state.counters["shownCharacters"] = double(client::string::length(line.mirror->txt->text()));
}
BENCHMARK(BM_TypeIntoChatLine)->Arg(100)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_CutCharacterByCharacter(benchmark::State& state) {
    ChatLine line(state.range(0));
    if (!line.ready()) {
        state.SkipWithError("the chat has no input line with the keyboard");
        return;
    }
    engine::Text& shown = *line.mirror->txt;
    const std::string text = line.field->text();
    const double room = line.mirror->w - 2;
    const auto started = Clock::now();
    for (auto _ : state) {
        shown.setText(text);
        while (!shown.text().empty() && shown.width() > room) shown.setText(client::string::cut(shown.text(), 1, true));
        benchmark::DoNotOptimize(shown.text().data());
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    const double perEdit = ms / static_cast<double>(state.iterations());
    state.counters["msPerEdit"] = perEdit;
    if (shortLineMs > 0) state.counters["vsShortLine"] = perEdit / shortLineMs;
}
BENCHMARK(BM_CutCharacterByCharacter)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
