#pragma once
#include <functional>
#include <vector>

namespace client {

class AnswerTable;
class NetworkClass;

// The families of answers the subsystems' installs added: every server link fills its `responses`
// from them when it is made, so the link knows no screen folder. A name two families add fails
// there, at start-up.
//
//   services().answers.add(registerConstructionAnswers);
class AnswerFamilies {
public:
    using Family = std::function<void(AnswerTable& responses, NetworkClass& link)>;

    void add(Family family) { families_.push_back(std::move(family)); }
    void fill(AnswerTable& responses, NetworkClass& link) const {
        for (const Family& family : families_) family(responses, link);
    }

private:
    std::vector<Family> families_;
};

}  // namespace client
