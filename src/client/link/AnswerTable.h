#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace client {

// The handler table `responses`: handler name -> function of the payload. Each family of answers adds
// its handlers from its own file; a name added twice is a programming error found at start-up.
class AnswerTable {
public:
    using Handler = std::function<void(nlohmann::json& p)>;

    void add(const std::string& name, Handler handler);
    bool has(const std::string& name) const;
    // Every registered name, in order (the fuzzing of answers walks them).
    std::vector<std::string> names() const;
    // Runs the handler at once, guarded under NetworkClass.responses["name"]; false when there is none.
    bool call(const std::string& name, nlohmann::json& p) const;

private:
    struct Entry {
        std::string label;
        Handler handler;
    };
    std::map<std::string, Entry, std::less<>> handlers_;
};

}  // namespace client
