/*
 * Points the process-wide services() and log at recording objects for the length of one test, then
 * clears them away. The constructor empties the registry before installing its ports, and its log
 * capture fills two stores: logLines with text alone, and the one that lines() filters by level.
 */
#include "support/ServicesDouble.h"

#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Tutorial.h"
#include "client/shell/Guard.h"
#include "client/shell/ShellSession.h"

namespace support {

ServicesDouble::ServicesDouble() : levelBefore_(engine::Log::level()) {
    client::resetServices();
    client::resetMissingReports();
    client::forgetRepeatedFailures();
    client::Services& installed = client::services();
    installed.install<client::Popups>(popups);
    installed.install<client::Navigation>(navigation);
    installed.install<client::Tutorial>(tutorial);
    installed.install<client::ProcessPanel>(processPanel);
    engine::Log::setLevel(engine::Log::Level::debug);
    engine::Log::setStderr(false);
    // A line is stored before onLine runs, so the handler already finds it in logLines.
    engine::Log::setCapture([this](engine::Log::Level level, std::string_view text) {
        logged_.emplace_back(level, std::string(text));
        logLines.emplace_back(text);
        if (onLine) onLine(text);
    });
}

ServicesDouble::~ServicesDouble() {
    // The capture holds this object's address, so it goes first; a line logged later would write
    // into destroyed vectors.
    engine::Log::setCapture({});
    engine::Log::setLevel(levelBefore_);
    engine::Log::setStderr(true);
    client::resetServices();
    client::resetMissingReports();
    client::forgetRepeatedFailures();
}

std::vector<std::string> ServicesDouble::lines(engine::Log::Level level) const {
    std::vector<std::string> found;
    for (const auto& [written, text] : logged_)
        if (written == level) found.push_back(text);
    return found;
}

ShellTakingGameData::ShellTakingGameData(Install install)
    : install_(std::move(install)), shell_(client::makeShellPort()) {}

}  // namespace support
