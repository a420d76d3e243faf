/*
 * Holds the disk and in-memory file services to the same contract, then checks what concerns the
 * disk alone: refused names, permissions, default directories and writes that are cut short. An
 * atomic write fills a hidden temporary file beside the target and puts it in place only when
 * whole, so several tests look at the directory as well as the document. Two of them fork a child
 * that fails or is killed while writing, and the parent inspects what is left. Later writes run on
 * a thread of the disk service and report through the event loop.
 */
#include <csignal>
#include <thread>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/services/DesktopFiles.h"
#include "engine/services/DiskIo.h"
#include "engine/services/testing/MemoryFiles.h"
#include "engine/services/ServiceTestSupport.h"
#include "engine/assets/BuiltInAssets.h"

namespace engine {
namespace {

class FilesTest : public ::testing::Test {
protected:
    TempDirectory temp;
    // The fixture does not create this directory; the tests rely on DesktopFiles to make it, with
    // its parent.
    std::filesystem::path documents = temp.path() / "data" / "brenvale";
    std::filesystem::path resources = temp.path() / "assets";
};

TEST_F(FilesTest, DocumentsRoundTripOnDiskAndInMemory) {
    std::filesystem::create_directories(resources / "images");
    disk::writeAtomic(resources / "globalData", "{\"version\":18}\nsecond line");
    DesktopFiles disk(documents, resources);
    MemoryFiles memory;
    memory.resources["globalData"] = "{\"version\":18}\nsecond line";

    // The same steps run through the common interface on both, so a difference in behaviour shows
    // up as a failure traced to "disk" or "memory".
    for (Files* files : std::initializer_list<Files*>{&disk, &memory}) {
        SCOPED_TRACE(files == &disk ? "disk" : "memory");
        // A document that does not exist is an empty result and not an exception, which is kept
        // for names that are refused.
        EXPECT_FALSE(files->readFile("settings"));
        EXPECT_FALSE(files->exists("settings"));
        files->writeFileAtomic("settings", "{\"volume\":100}\r\nrest");
        files->writeFileAtomic("settings", "{\"music\":1}\r\nrest");
        EXPECT_EQ(files->readFile("settings"), "{\"music\":1}\r\nrest");
        // The line ends before "\r\n", so the carriage return is dropped along with the newline.
        EXPECT_EQ(files->readFirstLine("settings"), "{\"music\":1}");
        EXPECT_TRUE(files->exists("settings"));

        files->appendLine("transaction_log", "{\"a\":1}");
        files->appendLine("transaction_log", "{\"b\":2}");
        EXPECT_EQ(files->readFile("transaction_log"), "{\"a\":1}\n{\"b\":2}\n");
        // Each call adds one record ended by a newline; text with a newline inside would read back
        // as two records.
        EXPECT_THROW(files->appendLine("transaction_log", "two\nlines"), std::invalid_argument);

        // The result tells whether there was something to remove, so the second call returns
        // false.
        EXPECT_TRUE(files->remove("settings"));
        EXPECT_FALSE(files->remove("settings"));
        EXPECT_EQ(files->readResourceFirstLine("globalData"), "{\"version\":18}");
        EXPECT_FALSE(files->readResource("images/missing.png"));
    }
}

TEST_F(FilesTest, NamesThatLeaveTheirDirectoryAreRefused) {
    DesktopFiles files(documents, resources);
    // Document names are flat, so separators of either kind are refused. The last name is built
    // with its length to keep the NUL; C file calls would stop there and open "a".
    const std::vector<std::string> names = {"", ".", "..", "../settings", "/etc/passwd",
                                            "a/b", "a\\b", std::string("a\0b", 3)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_THROW(files.readFile(name), std::invalid_argument);
        EXPECT_THROW(files.writeFileAtomic(name, "x"), std::invalid_argument);
        EXPECT_THROW(files.appendLine(name, "x"), std::invalid_argument);
        EXPECT_THROW(files.remove(name), std::invalid_argument);
    }
    // Resource paths may have subdirectories, but each part is judged by itself. "../assets/x"
    // would lead back into the resource directory and is refused all the same, as are the empty
    // parts in "images//a.png" and "images/".
    const std::vector<std::string> paths = {"", "/etc/passwd", "images/../../secret", "images//a.png", "../assets/x",
                                            "images/"};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_THROW(files.resourcePath(path), std::invalid_argument);
        EXPECT_THROW(files.readResource(path), std::invalid_argument);
    }
    EXPECT_EQ(files.resourcePath("images/items/3/12.png"), resources / "images/items/3/12.png");
    // The refusals come before any file is made, so not even a temporary one is left behind.
    EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "data" / "brenvale"));
}

TEST_F(FilesTest, DocumentsArePrivateToTheUser) {
    DesktopFiles files(documents, resources);
    // One document is made by replacement and the other by appending, because each way creates its
    // file separately and both must give owner-only permissions.
    files.writeFileAtomic("settings", "{}");
    files.appendLine("transaction_log", "{}");
    struct stat info {};
    ASSERT_EQ(::stat(documents.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    for (const char* name : {"settings", "transaction_log"}) {
        ASSERT_EQ(::stat((documents / name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
}

TEST_F(FilesTest, DefaultDocumentsFollowXdg) {
    const char* savedData = std::getenv("XDG_DATA_HOME");
    // The text is copied before the variable changes, since the pointer from getenv may not
    // survive that; later the pointer serves only to tell whether the variable was set.
    const std::string saved = savedData != nullptr ? savedData : "";
    const std::string savedHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    ::setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(DesktopFiles::defaultDocumentsDirectory(), "/srv/data/brenvale");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", temp.path().c_str(), 1);
    // The XDG rules accept only absolute paths, so the relative value is passed over and the
    // default below HOME is used.
    EXPECT_EQ(DesktopFiles::defaultDocumentsDirectory(), temp.path() / ".local/share/brenvale");
    ::setenv("HOME", savedHome.c_str(), 1);
    if (savedData != nullptr) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    EXPECT_TRUE(std::filesystem::exists(DesktopFiles::defaultResourceDirectory() / "globalData"));
}

// A write that fails half-way (here: the file size limit is hit) leaves the old file and no temp file.
TEST_F(FilesTest, AFailedWriteLeavesTheOldFile) {
    DesktopFiles files(documents, resources);
    files.writeFileAtomic("settings", "old");
    // The size limit and the ignored signal apply to a whole process, so they are confined to a
    // child.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the child.
    // The child leaves through _exit, which skips destructors; otherwise it could remove the
    // temporary directory the parent still uses.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit is 64 KiB and the text 1 MiB, so the write begins normally and fails partway.
        rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            files.writeFileAtomic("settings", std::string(1024 * 1024, 'n'));
        } catch (const std::runtime_error&) {
            ::_exit(0);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failed write was not reported";
    EXPECT_EQ(files.readFile("settings"), "old");
    // Any other name here would be a temporary file that the failed write did not clean up.
    for (const auto& entry : std::filesystem::directory_iterator(documents)) {
        EXPECT_EQ(entry.path().filename(), "settings");
    }
}

// Writes asked for later report on the loop, in the order asked, each after its file is in place;
// the disk does the work on a thread of its own.
TEST_F(FilesTest, LaterWritesReportOnTheLoopInOrder) {
    SystemClock clock;
    EventLoop loop{clock};
    DesktopFiles disk(documents, resources);
    MemoryFiles memory;
    for (Files* files : std::initializer_list<Files*>{&disk, &memory}) {
        SCOPED_TRACE(files == &disk ? "disk" : "memory");
        std::vector<std::string> outcomes;
        std::thread::id producedOn;
        // On success the callback reads the document at the moment of the report, so a report made
        // before the file is in place would fail here.
        auto record = [&](std::string name) {
            return [&, name](std::optional<std::string> failure) {
                outcomes.push_back(name + (failure ? " failed: " + *failure : " on disk: " + *files->readFile(name)));
            };
        };
        files->writeFileAtomicLater(loop, "globalData", [&] {
            producedOn = std::this_thread::get_id();
            return std::string("{\"v\":19}");
        }, record("globalData"));
        // A producer that throws fails its own write only: the error text reaches its callback, no
        // file appears, and the next write still goes ahead in its turn.
        files->writeFileAtomicLater(loop, "settings", []() -> std::string { throw std::runtime_error("disk full"); },
                                    record("settings"));
        files->writeFileAtomicLater(loop, "log", [] { return std::string("after"); }, record("log"));
        EXPECT_TRUE(outcomes.empty()) << "reported inside the call";
        ASSERT_TRUE(runUntil(loop, [&] { return outcomes.size() == 3; }));
        EXPECT_EQ(outcomes, (std::vector<std::string>{"globalData on disk: {\"v\":19}", "settings failed: disk full",
                                                      "log on disk: after"}));
        EXPECT_FALSE(files->exists("settings"));
        // Only the disk service promises to produce the text away from the loop's thread, so the
        // memory one is not held to it.
        if (files == &disk) {
            EXPECT_NE(producedOn, std::this_thread::get_id());
        }
    }
}

TEST_F(FilesTest, DroppingTheDiskFilesFinishesTheLaterWritesAskedFor) {
    SystemClock clock;
    EventLoop loop{clock};
    bool reported = false;
    {
        DesktopFiles files(documents, resources);
        files.writeFileAtomicLater(loop, "globalData", [] {
            // The pause keeps the write unfinished when the block ends, so the destructor has to
            // wait for it.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return std::string("whole");
        }, [&](std::optional<std::string>) { reported = true; });
    }
    loop.runOnce();
    // The report is dropped although the write was done, so a callback cannot run after the object
    // it was given to is gone.
    EXPECT_FALSE(reported) << "nothing is delivered once the files are gone";
    EXPECT_EQ(disk::readWhole(documents / "globalData"), "whole");
}

// A child replaces "settings" with a large text and is killed with SIGKILL while it writes. The old
// file must be whole afterwards, and "settings" never a partial text.
TEST_F(FilesTest, AnAtomicWriteSurvivesAKillInTheMiddle) {
    DesktopFiles files(documents, resources);
    const std::string oldText = "{\"globalDataVersion\":18}";
    // 256 MiB takes long enough to write that the parent has a fair chance to catch the file
    // partly filled.
    const size_t newSize = 256 * 1024 * 1024;
    // True while a temporary file of "settings" has some of its bytes but not all of them, which
    // is the moment the kill has to hit.
    auto partialTempFile = [&] {
        for (const auto& entry : std::filesystem::directory_iterator(documents)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(".settings.", 0) == 0 && entry.file_size() > 0 && entry.file_size() < newSize) return true;
        }
        return false;
    };

    bool killedMidWrite = false;
    // Catching the child is a race, so up to five attempts are made, ending with the first kill
    // that lands during the write. Each attempt starts from the old text again.
    for (int attempt = 0; attempt < 5 && !killedMidWrite; ++attempt) {
        files.writeFileAtomic("settings", oldText);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string big(newSize, 'n');
            disk::writeAtomic(documents / "settings", big);
            ::_exit(0);
        }
        // The limit keeps the polling from running forever if the partial file is never seen.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!partialTempFile() && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            // WNOHANG polls without waiting. A child that finished by itself is reaped here, and
            // child becomes 0 so that the code below neither signals nor waits for it; kill with 0
            // would signal the test's whole process group.
            if (::waitpid(child, &status, WNOHANG) == child) {
                child = 0;
                break;
            }
        }
        if (child != 0) {
            // Looked at again just before the kill, because the polling may have ended by its time
            // limit or the file may have been completed since.
            killedMidWrite = partialTempFile();
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        auto now = files.readFile("settings");
        ASSERT_TRUE(now);
        if (killedMidWrite) {
            // Only a whole text put in place may replace the old one, so a kill before that leaves
            // the old text untouched. If the kill missed the write, either complete text is right.
            EXPECT_EQ(*now, oldText);
        } else {
            EXPECT_TRUE(*now == oldText || now->size() == newSize) << "a partial settings file of " << now->size();
        }
    }
    EXPECT_TRUE(killedMidWrite) << "the child finished every time before it could be killed";
    // The kill leaves a partial temporary file behind, which must not get in the way of the next
    // write.
    files.writeFileAtomic("settings", "next");
    EXPECT_EQ(files.readFile("settings"), "next");
}

TEST_F(FilesTest, LeftoversOfInterruptedWritesGoAtStartUp) {
    DesktopFiles files(documents, resources);
    files.writeFileAtomic("globalData", "{}");
    // A temporary name is a dot, the document's name, another dot and six letters or digits.
    const std::vector<std::string> leftovers = {".globalData.a1B2c3", ".settings.XyZ098", ".credentials.000000",
                                                ".storeTransactions.q9W8e7"};
    // Each of these misses that form in one respect: five or seven characters at the end, a hyphen
    // among them, an unknown document name, or no leading dot.
    const std::vector<std::string> kept = {
        "globalData",          // the real file
        ".globalData.a1B2c",   // not what a temp file is called
        ".globalData.a1B2c3d", //
        ".globalData.a1-2c3",  //
        ".notes.a1B2c3",       // not one of the client's documents
        "globalData.a1B2c3",   //
    };
    for (const auto& name : leftovers) disk::writeAtomic(documents / name, "partial");
    for (const auto& name : kept) {
        // The real document was written above and keeps its "{}", which the last line checks.
        if (name != "globalData") disk::writeAtomic(documents / name, "someone else's");
    }
    // The name has the right form, but it belongs to a directory, and the clean-up removes files
    // only.
    std::filesystem::create_directory(documents / ".deviceId.Dir123");

    files.removeInterruptedWrites();
    for (const auto& name : leftovers) EXPECT_FALSE(std::filesystem::exists(documents / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(documents / name)) << name;
    EXPECT_TRUE(std::filesystem::is_directory(documents / ".deviceId.Dir123"));
    EXPECT_EQ(files.readFile("globalData"), "{}");
}

TEST(MemoryFilesTest, AFullDiskFailsTheWrite) {
    MemoryFiles files;
    files.writeFileAtomic("settings", "old");
    // Stands for a disk that takes no more data: both kinds of write throw the same exception type
    // as a failed disk write, and the stored text stays as it was.
    files.failWrites = true;
    EXPECT_THROW(files.writeFileAtomic("settings", "new"), std::runtime_error);
    EXPECT_THROW(files.appendLine("transaction_log", "x"), std::runtime_error);
    EXPECT_EQ(files.readFile("settings"), "old");
}

}  // namespace
}  // namespace engine
