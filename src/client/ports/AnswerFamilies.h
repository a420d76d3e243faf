#pragma once
#include <functional>
#include <vector>

namespace client {

class AnswerContext;

// The families of answers the subsystems' installs added: every server link fills its `responses`
// from them when it is made, so the link knows no screen folder. A name two families add fails
// there, at start-up.
//
//   services().answers.add(registerConstructionAnswers);
class AnswerFamilies {
public:
    using Family = std::function<void(const AnswerContext& answers)>;

    void add(Family family) { families_.push_back(std::move(family)); }
    void fill(const AnswerContext& answers) const {
        for (const Family& family : families_) family(answers);
    }

private:
    std::vector<Family> families_;
};

}  // namespace client
