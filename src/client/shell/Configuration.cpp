/*
 * Sorts a platform name into one of four families by substring search; a name that matches none
 * counts as "win".
 */
#include "client/shell/Configuration.h"

namespace client {

std::string deviceFamily(const std::string& platformName) {
    if (platformName.find("iPhone OS") != std::string::npos) return "apple";
    if (platformName.find("Android") != std::string::npos) return "android";
    if (platformName.find("Mac OS X") != std::string::npos) return "mac";
    return "win";
}

}  // namespace client
