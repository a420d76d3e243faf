/*
 * Checks the desktop's device identity, its description and language choice, and the log's file
 * output. The device tests keep their documents in memory, so a stored id can be inspected and
 * damaged directly. The log's file is set through static calls and shared by the process, so each
 * log test detaches it again before reading what was written.
 */
#include <gtest/gtest.h>

#include "engine/services/DesktopDevice.h"
#include "engine/services/DiskIo.h"
#include "engine/services/Log.h"
#include "engine/services/ServiceTestSupport.h"
#include "engine/services/testing/MemoryFiles.h"

namespace engine {
namespace {

TEST(DeviceTest, TheIdIsMadeOnceAndKept) {
    MemoryFiles files;
    DesktopDevice first(files);
    // Both devices share one store, so whichever is asked first makes the id and the other has to
    // find it there.
    DesktopDevice second(files);
    EXPECT_EQ(first.deviceId().size(), 32u);
    EXPECT_EQ(first.deviceId(), second.deviceId());
    EXPECT_EQ(files.documents.at("deviceId"), first.deviceId());

    MemoryFiles otherInstall;
    EXPECT_NE(DesktopDevice(otherInstall).deviceId(), first.deviceId());

    // A stored value without the form of an id is replaced, not returned. A new device is built
    // for the check, so no remembered id can hide the damaged one.
    files.documents["deviceId"] = "../../garbage";
    EXPECT_NE(DesktopDevice(files).deviceId(), "../../garbage");
}

TEST(DeviceTest, DescribesTheDesktop) {
    MemoryFiles files;
    DesktopDevice device(files);
    EXPECT_EQ(device.platformName(), "linux");
    EXPECT_EQ(device.environment(), "device");
    EXPECT_FALSE(device.architecture().empty());
    EXPECT_FALSE(device.systemVersion().empty());
    EXPECT_FALSE(device.model().empty());
    EXPECT_EQ(DesktopDevice(files, "simulator").environment(), "simulator");
}

TEST(DeviceTest, LocaleIsTheLanguageOfThePreference) {
    // The language is the part before "_", "." or "@", in lower case: "sr_RS@latin" gives "sr" and
    // "PT_br" gives "pt". The "C" and "POSIX" locales and an empty name carry no language and fall
    // back to "en".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ru_RU.UTF-8", "ru"}, {"en_US", "en"}, {"de", "de"}, {"C", "en"}, {"POSIX", "en"}, {"", "en"},
        {"C.UTF-8", "en"}, {"sr_RS@latin", "sr"}, {"PT_br", "pt"},
    };
    for (const auto& [name, language] : cases) EXPECT_EQ(DesktopDevice::languageOf(name), language) << name;
}

TEST(LogTest, LinesGoToTheFileSink) {
    TempDirectory temp;
    const auto path = temp.path() / "client.log";
    ASSERT_TRUE(Log::setFile(path.string()));
    Log::info("CLASS {} IS CONNECTED", "HeaderClass");
    Log::debug("below the level");
    // An empty path detaches the file, so later lines of the process do not go to a directory that
    // is about to be removed.
    Log::setFile("");
    std::string text = disk::readWhole(path).value_or("");
    EXPECT_EQ(text, "[info] CLASS HeaderClass IS CONNECTED\n");
    EXPECT_FALSE(Log::setFile((temp.path() / "missing" / "x.log").string()));
}

TEST(LogTest, ControlCharactersOfAServerTextCannotForgeALine) {
    TempDirectory temp;
    const auto path = temp.path() / "client.log";
    ASSERT_TRUE(Log::setFile(path.string()));
    std::string forged = "Bob\n[info] logged in as 999\r\x1b[2K";
    // The NUL is added through a counted string, since a plain literal would end at it.
    forged += std::string(1, '\0') + "end\ttab";
    Log::warning("answer from {}", forged);
    Log::setFile("");
    const std::string text = disk::readWhole(path).value_or("");
    // Newline, carriage return, escape and NUL come out as visible escapes while the tab stays, so
    // one call gives exactly one line.
    EXPECT_EQ(text, "[warning] answer from Bob\\n[info] logged in as 999\\r\\x1b[2K\\x00end\ttab\n");
}

}  // namespace
}  // namespace engine
