#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/ports/Topics.h"
#include "client/shell/RootClass.h"

namespace client {

class AnswerTable;
class NetworkClass;
class UserClass;

// What every answer handler is given: the player record it settles first, and the shown screens it
// then tells, each through a topic it offers. A family of answers is one file with one register
// function taking the context; above each handler stands one answer as the server sends it:
//
//   // {"userUnitsIds":["41","42"]}
//   void returnDefenceUnitsResponse(const AnswerContext& c, json& p) {
//       json& units = records::asMap(c.user().fields["farm"]["units"]);
//       …
//       c.deliver<AllianceHouseTopic>([&](AllianceHouseTopic& menu) { menu.removeHelpUnits(p); });
//   }
//   void registerConstructionAnswers(const AnswerContext& answers) {
//       answers.add("returnDefenceUnitsResponse", returnDefenceUnitsResponse);
//   }
//
// and the family goes into the install: `services().answers.add(registerConstructionAnswers)`.
class AnswerContext {
public:
    using Handler = std::function<void(const AnswerContext& c, nlohmann::json& p)>;

    AnswerContext(AnswerTable& responses, NetworkClass& link) : responses_(responses), link_(link) {}

    // Adds the handler to the link's table under `name`; a name added twice fails at start-up.
    void add(const std::string& name, Handler handler) const;
    // Hands `p` to the handler another family added under `name`; false when there is none.
    bool call(const std::string& name, nlohmann::json& p) const;

    // The player record; an answer that arrives without one (before the first is made, or between a
    // tear-down and the next) fails here, the one way, and the handler changes nothing.
    UserClass& user() const;
    NetworkClass& link() const { return link_; }

    // Runs fn(topic) on the shown menu (deliver), the shown unique menu (deliverUnique) or the world
    // map while it is the view (deliverMap) when that screen offers the topic; true when it did. No
    // screen, or one without the topic, is nothing.
    template <class Topic, class Fn>
    static bool deliver(Fn&& fn) {
        return run(offered<Topic>(shownMenu()), fn);
    }
    template <class Topic, class Fn>
    static bool deliverUnique(Fn&& fn) {
        return run(offered<Topic>(shownUniqueMenu()), fn);
    }
    template <class Topic, class Fn>
    static bool deliverMap(Fn&& fn) {
        return run(dynamic_cast<Topic*>(shownMap()), fn);
    }

    // A process that ended closes the speed-up list (a unique menu) while it shows that very process;
    // type and id are compared as numbers ("17" and 17 are one id). True when it closed the list.
    static bool closeSpeedUpListOn(double type, const nlohmann::json& id);

private:
    template <class Topic, class Fn>
    static bool run(Topic* topic, Fn& fn) {
        if (!topic) return false;
        fn(*topic);
        return true;
    }
    static ScreenClass* shownMenu();
    static ScreenClass* shownUniqueMenu();
    static RootClass* shownMap();

    AnswerTable& responses_;
    NetworkClass& link_;
};

// The player record for what an answer sets off outside its handler (an item used from the free
// chest): the same one failure as AnswerContext::user() when there is none.
UserClass& playerRecord();

}  // namespace client
