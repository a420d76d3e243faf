// A port needs no shared edit: callers find it by its type and include its header, so Services.h
// includes none, and its null defaults stand in its own ports/<Port>.cpp. One shared file of
// defaults or one include per port in Services.h is what every new subsystem used to collide on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/SourceText.h"
#include "support/BuildPaths.h"

namespace {

using support::readFile;
using support::withoutComments;

// Looked up once; the static keeps the returned reference valid.
const std::filesystem::path& clientSources() {
    static const std::filesystem::path sources = support::paths::clientSources();
    return sources;
}

// The quoted includes of `source` ("client/ports/Shell.h").
std::vector<std::string> includesOf(const std::string& source) {
    // The quote is part of the pattern, so system includes in angle brackets do not match.
    static const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<std::string> found;
    // Read line by line, so that ^ means the start of each line. The match points into `line`, so
    // its text is copied out before the next read.
    std::istringstream lines(withoutComments(source));
    std::smatch match;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, match, include)) found.push_back(match[1]);
    return found;
}

// The classes whose members `source` defines out of line, at the start of a line:
// "void Navigation::closeMenu() {" gives Navigation.
std::set<std::string> definedClasses(const std::string& source) {
    // A definition starts in the first column, which leaves out the indented calls inside bodies.
    // The class name must stand before the first "(" of the line, begin with a capital and follow
    // at least one other character, as after a return type.
    static const std::regex definition(R"((^|\n)[^\s#/][^\n(]*?\b([A-Z]\w*)::~?\w+\s*\()");
    std::set<std::string> found;
    // The iterator keeps positions in this string, so it needs a name that outlives the loop.
    const std::string code = withoutComments(source);
    for (std::sregex_iterator it(code.begin(), code.end(), definition), end; it != end; ++it) found.insert((*it)[2]);
    return found;
}

// The file checks further down loop over what these readers find and would pass on an empty
// result, so the readers are first held to known text.
TEST(PortFiles, TheReadersFindIncludesAndDefinitions) {
    EXPECT_THAT(includesOf("#include \"client/ports/Shell.h\"\n// #include \"client/ports/Town.h\"\n#include <map>\n"),
                ::testing::ElementsAre("client/ports/Shell.h"));
    // Other::call is indented and sessionStepName belongs to no class, so neither adds a name.
    EXPECT_THAT(definedClasses("void Navigation::closeMenu() { x(); }\n"
                               "std::optional<ProcessRow> ProcessPanel::progressRow(const std::string&) {\n"
                               "    return Other::call();\n"
                               "}\n"
                               "std::string_view sessionStepName(SessionStep step) {\n"),
                ::testing::ElementsAre("Navigation", "ProcessPanel"));
}

TEST(PortFiles, ServicesIncludesNoPortButTheRegistriesItHolds) {
    const std::string services = readFile(clientSources() / "Services.h");
    // Stops here with the path, rather than as a puzzling mismatch of an empty list.
    ASSERT_FALSE(services.empty()) << "Services.h not read under " << clientSources();
    std::vector<std::string> ports;
    for (const std::string& header : includesOf(services))
        if (header.rfind("client/ports/", 0) == 0) ports.push_back(header);
    // The order of the includes is free, but one port more or less fails.
    EXPECT_THAT(ports, ::testing::UnorderedElementsAre("client/ports/AnswerFamilies.h", "client/ports/SessionSteps.h"));
}

// Whether `header` declares a virtual operation without a body or "= 0": one its own .cpp defines.
bool declaresDefaults(const std::string& header) {
    // Runs from "virtual" to the first semicolon, over line breaks too. A brace in between ends
    // the attempt, so an operation with an inline body does not match.
    static const std::regex declaration(R"(\bvirtual\b[^;{}]*;)");
    // Tied to the end of the declaration: in "virtual void f(int n = 0);" the "= 0" is a default
    // argument, and f still counts as having a default elsewhere.
    static const std::regex pureOrDefault(R"(=\s*(0|default|delete)\s*;$)");
    const std::string code = withoutComments(header);
    for (std::sregex_iterator it(code.begin(), code.end(), declaration), end; it != end; ++it)
        if (!std::regex_search(it->str(), pureOrDefault)) return true;
    return false;
}

TEST(PortFiles, TheDefaultsReaderTellsDefaultsFromTopics) {
    // The defaulted destructor is passed over and playSound decides.
    EXPECT_TRUE(declaresDefaults("class Sound {\n    virtual ~Sound() = default;\n    virtual void playSound(const std::string& name);\n};"));
    EXPECT_TRUE(declaresDefaults("    virtual void openPopup(const std::string&,\n                           std::function<void()>);\n"));
    EXPECT_FALSE(declaresDefaults("struct ItemCountTopic {\n    virtual ~ItemCountTopic() = default;\n    virtual void updateItemCount(nlohmann::json& p) = 0;\n};"));
    EXPECT_FALSE(declaresDefaults("    virtual bool shown() { return false; }\n    // virtual void old();\n"));
}

TEST(PortFiles, EachPortHasItsDefaultsInItsOwnFileAndNoFileHoldsAnothers) {
    const std::filesystem::path ports = clientSources() / "ports";
    size_t headers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ports)) {
        const std::filesystem::path& path = entry.path();
        const std::string port = path.stem().string();
        if (path.extension() == ".h") {
            ++headers;
            // A port of pure or inline operations alone needs no .cpp.
            if (!declaresDefaults(readFile(path))) continue;
            const std::filesystem::path defaults = ports / (port + ".cpp");
            ASSERT_TRUE(std::filesystem::exists(defaults)) << port << ".h has no " << port << ".cpp of its defaults";
            EXPECT_THAT(definedClasses(readFile(defaults)), ::testing::Contains(port)) << port << ".cpp";
        } else if (path.extension() == ".cpp") {
            // A .cpp that defines no class members passes; one foreign class is enough to fail.
            for (const std::string& defined : definedClasses(readFile(path)))
                EXPECT_EQ(defined, port) << port << ".cpp defines the members of " << defined;
        }
    }
    // Guards against a pass on a nearly empty directory: 11 headers are the least accepted.
    ASSERT_GT(headers, 10u) << "almost no port read under " << ports;
}

}  // namespace
