/*
 * Checks the translator on the shipped language files, held in memory and handed over through the
 * platform services. Most tests look up Russian texts through the fixture's translator; the
 * English table is loaded and read directly. Two kinds of failure are kept apart: an unknown key
 * quietly gives no text, while an unusable parameter or an absent Russian table is also reported.
 * Problems inside the files go to the log instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/languages/LanguageTable.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "engine/services/Log.h"
#include "engine/services/testing/MemoryFiles.h"
#include "support/LanguageFiles.h"

using nlohmann::json;

namespace {

struct Translation : ::testing::Test {
    std::vector<std::string> reported;
    engine::MemoryFiles files;
    std::shared_ptr<client::TranslateClass> translator;

    // The files and the reporter must be in place before create, which loads the language files
    // and may already report.
    void SetUp() override {
        support::addShippedLanguageFiles(files);
        client::Platform services;
        services.files = &files;
        client::setPlatform(services);
        client::setErrorReporter([this](std::string_view label, std::string_view) { reported.emplace_back(label); });
        translator = client::TranslateClass::create();
        ASSERT_NE(translator, nullptr);
    }
    // The reporter holds this fixture's address and the services point at its files, so both are
    // taken back before the fixture ends.
    void TearDown() override {
        client::setErrorReporter(nullptr);
        client::setPlatform({});
    }

    std::optional<std::string> tr(std::string_view key, const client::TranslateClass::Params& params = {}) {
        return translator->translate(key, params);
    }
};

}  // namespace

TEST_F(Translation, StaysOnRussian) {
    EXPECT_EQ(translator->lang(), "ru");
    // Also tries the global translator that the rest of the client uses; it is reset at the end so
    // that later tests start without it.
    client::T = client::TranslateClass::create();
    ASSERT_TRUE(client::present(client::T));
    EXPECT_EQ(client::T->translate("ok"), "ОК");
    client::T.reset();
}

TEST_F(Translation, PutsParametersIntoTheirPlaces) {
    EXPECT_EQ(tr("buildingLevel", {"Замок", 5}), "Здание Замок уровень: 5");
    EXPECT_EQ(tr("resourcesPerHour", {"Еда", 120}), "Еда: 120 /час");
    // A missing parameter leaves its place empty, blanks around it included.
    EXPECT_EQ(tr("canceledReport3.1"), "Вы отправляли марш на игрока .");
    EXPECT_EQ(tr("lNCreateUnitsEndTitle", {"Лучник"}), "Обучены 'Лучник'  шт.");
    // A third parameter is ignored; false gives empty text; numbers print without a needless fraction.
    EXPECT_EQ(tr("memberHasRang", {"Игорь", 3, "лишний"}), "Игрок Игорь носит звание 3.");
    EXPECT_EQ(tr("memberHasRang", {false, 2.5}), "Игрок  носит звание 2.5.");
    EXPECT_EQ(tr("newLevelDesc", {7.0}), "Уровень: 7");
    // A parameter's own text is never read as a place for another one.
    EXPECT_EQ(tr("memberHasRang", {"{2}", "x"}), "Игрок {2} носит звание x.");
    // Russian drops what English shows here.
    EXPECT_EQ(tr("canceledReport3.3", {"Игорь"}), "Ресурсная помощь не доставлена.");
    // Missing and surplus parameters are tolerated, so none of the calls above may have been
    // reported.
    EXPECT_TRUE(reported.empty());
}

TEST_F(Translation, KeysMatchExactly) {
    // A trailing colon or a dotted suffix makes a different key with its own text, and no lookup
    // falls back to the shorter one.
    EXPECT_EQ(tr("done"), "Выполнено");
    EXPECT_EQ(tr("done:"), "Выполнено: ");
    EXPECT_EQ(tr("reportsResult8"), "Марш не состоялся!");
    EXPECT_EQ(tr("reportsResult8.1"), "Ты разведал!");
    EXPECT_EQ(tr("trophyItems"), "Трофей");
    auto tip = tr("godsHelpTip");
    ASSERT_TRUE(tip.has_value());
    // Two line breaks, so the tip keeps its three lines.
    EXPECT_EQ(std::count(tip->begin(), tip->end(), '\n'), 2);
}

TEST_F(Translation, UnknownKeysGiveNothingAndReportNothing) {
    EXPECT_EQ(tr("noSuchKey"), std::nullopt);
    EXPECT_EQ(tr(""), std::nullopt);
    // Upper and lower case differ: only "done" exists.
    EXPECT_EQ(tr("Done"), std::nullopt);
    // This key has a text in the English table, but Russian does not borrow it.
    EXPECT_EQ(tr("foreignMarchCancel"), std::nullopt);
    EXPECT_TRUE(reported.empty());
}

TEST_F(Translation, AParameterThatIsNoTextFailsWhateverTheKey) {
    EXPECT_EQ(tr("buildingLevel", {json::object(), 5}), std::nullopt);
    // Parameters are checked before the key is looked up, so even an unknown key is reported here.
    // true is refused, although false is accepted as empty text.
    EXPECT_EQ(tr("noSuchKey", {true}), std::nullopt);
    EXPECT_EQ(reported, (std::vector<std::string>{"TranslateClass:translate", "TranslateClass:translate"}));
}

TEST(EnglishTable, FormsItsOwnTexts) {
    using client::languages::translateText;
    engine::MemoryFiles files;
    support::addShippedLanguageFiles(files);
    const auto languages = client::languages::loadLanguages(files);
    const auto& en = languages.tables.at("en");
    EXPECT_EQ(translateText(en, "canceledReport3.3", {"Igor"}),
              "Resource help is not delivered. Player Igor left the alliance.");
    EXPECT_EQ(translateText(en, "foreignMarchCancel", {}), "Enemy march has been canceled");
    // The reverse case: a key that only the Russian table has.
    EXPECT_EQ(translateText(en, "trophyItems", {}), std::nullopt);
}

// What is wrong in the language files goes to the log at warning; the rest of the texts still serve.
TEST_F(Translation, LogsTheProblemsOfItsFilesAndServesTheRest) {
    std::vector<std::pair<engine::Log::Level, std::string>> lines;
    engine::Log::setCapture([&](engine::Log::Level level, std::string_view text) { lines.emplace_back(level, text); });
    // The key "ok" stands twice. The first entry wins, so "ОК" is served and the later text is
    // only named in a warning.
    files.resources["languages/ru.json"] = R"({"ok": "ОК", "yes": "Да", "ok": "Хорошо"})";
    files.resources.erase("languages/en.json");
    // The translator from SetUp has already read the files, so a new one is needed to meet the
    // changed ones.
    translator = client::TranslateClass::create();
    // The capture writes into a local vector and is removed as soon as loading is done.
    engine::Log::setCapture(nullptr);

    ASSERT_NE(translator, nullptr);
    EXPECT_EQ(tr("ok"), "ОК");
    EXPECT_EQ(tr("yes"), "Да");
    const auto logged = [&](std::string_view part) {
        return std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
            return line.first == engine::Log::Level::warning && line.second.find(part) != std::string::npos;
        });
    };
    EXPECT_TRUE(logged(R"(languages/ru.json: key "ok" appears again)"));
    EXPECT_TRUE(logged("languages/en.json: no such file"));
    // Faults in the files are logged but never passed to the error reporter.
    EXPECT_TRUE(reported.empty());
}

TEST_F(Translation, WithoutItsLanguageFileTranslatesNothingAndSaysSo) {
    files.resources.erase("languages/ru.json");
    translator = client::TranslateClass::create();
    // Creation still succeeds without the Russian file, so callers get an object that answers with
    // no text.
    ASSERT_NE(translator, nullptr);
    EXPECT_EQ(tr("ok"), std::nullopt);
    // One report from loading and one from the lookup. Unlike an unknown key, a lookup without any
    // table is not silent.
    EXPECT_EQ(reported, (std::vector<std::string>{"TranslateClass:addLanguage", "TranslateClass:translate"}));
}
