#include "client/map/MapNotesMenuClass.h"

#include <algorithm>

#include "client/Globals.h"
#include "client/shell/TranslateClass.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/ScrollView.h"
#include "client/uikit/WindowInterface.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

using engine::records::idText;
using engine::records::number;
using nlohmann::json;

namespace {
double W() { return config_data._W; }
double textScale() { return W() / 640; }
json& notes() {
    static json none = json::object();
    if (!USER || !USER->isPresent()) return none;
    json& table = USER->fields["mapNotes"];
    if (!table.is_object()) table = json::object();
    return table;
}
}  // namespace

std::string MapNotesMenuClass::titleText() const {
    const double limit = CONSTANT ? CONSTANT->serverNumber("usersMapNotesCount") : 0;
    return translate("notes") + " " + std::to_string(notes().size()) + "/" + engine::records::numberText(limit);
}

void MapNotesMenuClass::show(const json&) {
    guard("MapNotesMenuClass:show", [&] {
        showFlag = true;
        root_ = stage().newGroup(globalGroup[1] ? globalGroup[1].get() : nullptr);
        interface = Interface{root_};
        auto frame = createWindowInterface({.headerTitle = std::string("mapNotesMenu"),
                                            .closeFunction = [] { services().navigation->closeUniqueMenu(); },
                                            .removeFunction = [] {
                                                services().navigation->closeMenu();
                                                services().navigation->closeUniqueMenu();
                                            }});
        if (frame) root_->insert(frame);
        window_ = frame ? engine::Handle<engine::Group>(frame.lock()) : root_;
        const double header = CONSTANT ? CONSTANT->headerHeight : W() * 0.121;
        createImage({.group = window_, .x = W() / 2, .y = header, .anchor_y = 0, .scale = W(), .scaleType = "x",
                     .file = "images/backgrounds/lightBlue/topImage.png"});
        title = createTitle({.group = window_, .x = W() / 2, .y = header * 0.5, .color = Colour{0, 0, 0}, .txt = titleText(),
                             .txt_size = 30 * textScale()});
        fillScroll();
    });
}

void MapNotesMenuClass::hide() {
    guard("MapNotesMenuClass:hide", [&] {
        showFlag = false;
        listed.clear();
        if (root_) root_->removeSelf();
        root_ = window_ = list_ = {};
    });
}

void MapNotesMenuClass::fillScroll() {
    guard("MapNotesMenuClass:fillScroll", [&] {
        if (list_) list_->removeSelf();
        listed.clear();
        const double header = CONSTANT ? CONSTANT->headerHeight : W() * 0.121;
        list_ = stage().newGroup(window_.get());
        list_->y = header + W() * 0.03;
        std::vector<std::pair<double, std::string>> order;
        for (const auto& [id, note] : notes().items()) order.emplace_back(number(note.value("id", json(id)), 0), id);
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        const double panel = W() * 0.2;
        const double gap = CONSTANT ? CONSTANT->indentBetweenDivs : W() * 0.01;
        double y = 0;
        for (const auto& [numeric, id] : order) {
            const json note = notes()[id];
            listed.push_back(id);
            auto row = stage().newGroup(list_.get());
            row->y = y;
            createImage({.group = row, .x = W() / 2, .y = panel / 2, .scale_x = W() * 0.96, .scale_y = panel,
                         .file = "images/backgrounds/darkBlue/centerImage.png"});
            const Colour blue{0.76, 0.772, 0.952};
            createTitle({.group = row, .x = W() * 0.05, .y = panel * 0.22, .anchor_x = 0, .color = blue,
                         .txt = note.value("title", json()).is_string() ? note["title"].get<std::string>() : "",
                         .txt_size = 22 * textScale()});
            createTitle({.group = row, .x = W() * 0.95, .y = panel * 0.22, .anchor_x = 1, .color = blue,
                         .txt = "x: " + idText(note.value("x", json())) + " y: " + idText(note.value("y", json())),
                         .txt_size = 22 * textScale()});
            auto sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr;
            createButton({.group = row, .x = W() * 0.26, .y = panel * 0.66, .scale = W() * 0.4, .scaleType = "x",
                          .sheet = sheet, .defaultFrame = 16, .overFrame = 13, .title = translate("delete"),
                          .fontSize = 24 * textScale(), .labelColor = LabelColor{{0, 0, 0, 1}, std::nullopt},
                          .onEvent = bound([this, id = id](const engine::TouchEvent& event) {
                              if (event.phase != engine::TouchPhase::ended) return;
                              services().sound->playSound("buttonClick");
                              deleteNote(id);
                          })});
            createButton({.group = row, .x = W() * 0.74, .y = panel * 0.66, .scale = W() * 0.4, .scaleType = "x",
                          .sheet = sheet, .defaultFrame = 15, .overFrame = 13, .title = translate("toGo"),
                          .fontSize = 24 * textScale(),
                          .onEvent = bound([this, note](const engine::TouchEvent& event) {
                              if (event.phase != engine::TouchPhase::ended) return;
                              services().sound->playSound("buttonClick");
                              goToNote(note);
                          })});
            y += panel + gap;
        }
    });
}

void MapNotesMenuClass::deleteNote(const std::string& id) {
    guard("MapNotesMenuClass:deleteNote", [&] {
        if (networkManager) {
            json envelope = {{"route", "deleteMapNotes"}, {"p", {{"id", id}}}};
            networkManager->send(envelope);
        }
        if (USER) USER->deleteMapNotes({{"id", id}});
        fillScroll();
        if (title) title->setText(titleText());
    });
}

void MapNotesMenuClass::goToNote(const json& note) {
    guard("MapNotesMenuClass:goToNote", [&] {
        if (L) L->loading(true);
        const double x = number(note.value("x", json()), 0);
        const double y = number(note.value("y", json()), 0);
        after(500, [x, y] {
            services().worldMap->goToCell(x, y);
            services().navigation->closeUniqueMenu();
        });
    });
}

}  // namespace client
