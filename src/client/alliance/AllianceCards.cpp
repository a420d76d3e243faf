// The alliance card (list, requests, member header, profile), the logo and the slogan marquee.
#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/alliance/AllianceLayout.h"
#include "client/alliance/AllianceMenuClass.h"
#include "client/alliance/AllianceShared.h"
#include "client/link/NetworkClass.h"
#include "client/ports/Navigation.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Container.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"
#include "engine/widgets/KeyboardFocus.h"

namespace client {

namespace {
namespace records = engine::records;
using nlohmann::json;
using namespace alliance::layout;

// The slogan's pace is set by this: startSlogan scales it by the distance run, so a long slogan
// takes longer but moves at the same speed as a short one.
constexpr int64_t kStripMs = 5000;  // one strip width per 5 s
}  // namespace

// Returns a reference, so that a card builder can read its starting height and then advance the
// same counter. A suffix other than "My" or "Me", the empty one included, lands on contentHeight.
double& AllianceMenuClass::runningHeight(const std::string& suffix) {
    if (suffix == "My") return contentHeightMy;
    if (suffix == "Me") return contentHeightMe;
    return contentHeight;
}

// Shared by the card variants for their row buttons. The title is a translation key, not finished
// text, and an empty scroll handle is allowed for cards that do not lie in a scroll view.
engine::Handle<KitButton> AllianceMenuClass::cardButton(const engine::Handle<engine::Group>& card, double x, double y,
                                                         double width, const std::string& title,
                                                         const engine::Handle<ScrollView>& scroll,
                                                         std::function<void()> action) {
    return createButton(looks::actionButton(
        {.group = card, .x = x, .y = y, .scale = width, .scaleType = "x",
         .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate(title),
         .labelWidth = kLabelBox, .fontSize = 22 * textScale(),
         .onEvent = bound([scroll, action = std::move(action)](const engine::TouchEvent& event) {
             // The scroll view is asked before the tap test. When it takes the gesture over, the
             // handler ends there, so a drag that began on a button does not also run its action.
             guard("AllianceMenuClass:cardButton", [&] {
                 if (scroll && scroll->handOverWhenDragged(event)) return;
                 if (kit::tapped(event)) action();
             });
         })}));
}

// Builds one card at the running height of its suffix and then moves that height down by the
// card's own. With a width of 1000 and no set height, h is 503, so a first card at 0 is followed
// by one at 503. The variant decides nothing but the button row.
void AllianceMenuClass::stencilAllianceHeader(const CardOptions& options) {
    guard("AllianceMenuClass:stencilAllianceHeader", [&] {
        const json& a = options.summary;
        const double h = stencilAllianceHeaderHeight > 0 ? stencilAllianceHeaderHeight : W() * 0.503;
        // This must stay a reference: the addition at the end of the method has to reach the
        // member, or the next card would be laid over this one.
        double& top = runningHeight(options.heightSuffix);
        auto card = stage().newGroup(options.group.get());
        card->y = top;
        objects["allianceBg" + options.id] = card;
        auto panel = createBluePanel({.x = W() / 2, .y = h / 2, .xScale = W() * 0.98, .yScale = h * 0.97});
        if (panel) card->insert(panel);

        // The logo at the left, the member count under it.
        auto logo = craeteAllianceLogo(records::at(a, "icon"));
        if (logo) {
            card->insert(logo);
            logo->x = W() * 0.15;
            logo->y = h * 0.3;
        }
        createRect({.group = card, .x = W() * 0.15, .y = h * 0.55, .alpha = 0.5, .color = kWhite, .width = W() * 0.2,
                    .height = W() * 0.05});
        createTitle({.group = card, .x = W() * 0.15, .y = h * 0.55, .color = kBlack,
                     .txt = records::idText(records::at(a, "usersAmount")) + "/" +
                            records::idText(records::at(a, "usersMaxAmount")),
                     .txt_size = 22 * textScale()});

        // Tag and name, leader, power and kills: texts of other players, drawn as plain text.
        const double textX = W() * 0.29, textWidth = W() * 0.68;
        // A long name keeps to its line, above the leader's.
        alliance::fitOnOneLine(createTitle({.group = card, .x = textX, .y = h * 0.1, .anchor_x = 0, .color = kWhite,
                                            .txt = alliance::tagged(records::at(a, "tag"), records::at(a, "name"), true),
                                            .txt_size = 28 * textScale(), .width = textWidth}));
        const std::string lines[] = {
            translate("leader") + ": " + records::idText(records::at(a, "leaderName")),
            translate("power") + ": " + records::idText(records::at(a, "power")),
            translate("kill") + ": " + records::idText(records::at(a, "kill"))};
        // The three lines stand at 0.22, 0.32 and 0.42 of the card's height, under the name at 0.1
        // and above the slogan strip at 0.66.
        for (int i = 0; i < 3; ++i)
            alliance::fitOnOneLine(createTitle({.group = card, .x = textX, .y = h * (0.22 + 0.1 * i), .anchor_x = 0,
                                                .color = kLightBlue, .txt = lines[i], .txt_size = 22 * textScale(),
                                                .width = textWidth}));

        // The slogan strip: a clipping box the slogan runs through.
        const double stripWidth = W() * 0.95625, stripHeight = W() * 0.06;
        createImage({.group = card, .x = W() / 2, .y = h * 0.66, .scale_x = stripWidth, .scale_y = stripHeight,
                     .file = "images/alliance/interface/sloganBg.png"});
        auto strip = stage().newContainer(card.get(), stripWidth - 2, stripHeight);
        if (strip) {
            strip->x = W() / 2;
            strip->y = h * 0.66;
            const std::string slogan = records::idText(records::at(a, "slogan"));
            // An empty slogan leaves the strip bare and starts no transition, so nothing has to be
            // cancelled for such a card.
            if (!slogan.empty()) {
                auto text = createTitle({.group = strip, .x = 0, .y = 0, .anchor_x = 0, .color = kWhite,
                                         .txt = slogan, .txt_size = 22 * textScale()});
                if (text) {
                    text->name = "slogan" + options.id;
                    startSlogan(text, stripWidth);
                }
            }
        }

        // The variant's buttons, in one row near the bottom.
        const double row = h * 0.86;
        // Copied out of the summary because the button handlers run long after this call has
        // returned. They capture the value itself; a reference to it or to options could be
        // dangling by then.
        const json allianceId = records::at(a, "allianceId");
        // An empty suffix means the card stands in the main list; with another suffix, drags on
        // its buttons go to the invitations' scroll view.
        auto scroll = options.heightSuffix.empty() ? listScroll : invitesScroll;
        switch (options.variant) {
            // Three buttons of 0.3 of the width, centred at 0.18, 0.5 and 0.82, cover 0.03 to
            // 0.33, 0.35 to 0.65 and 0.67 to 0.97, so they do not overlap. A wider button would
            // need new centres.
            case CardVariant::invite: {
                const double w = W() * 0.3;
                cardButton(card, W() * 0.18, row, w, "information", scroll,
                           [allianceId] { sendToServer("getAllianceProfile", {{"allianceId", allianceId}}); });
                // The player who created the invitation gets no "accept" button for it;
                // "information" and "cancel" are drawn in either case.
                if (!alliance::sameId(options.userCreatorId, alliance::ownUserId()))
                    if (auto b = cardButton(card, W() * 0.5, row, w, "accept", scroll, [allianceId] {
                            alliance::busyOverlay(true);
                            sendToServer("allianceInviteAccept", {{"allianceId", allianceId}});
                        }))
                        b->name = "accept" + options.id;
                // For this variant the card's id is the id of the invitation, and cancelling sends
                // it next to the alliance's id. Accepting sends the alliance's id alone.
                const std::string inviteId = options.id;
                if (auto b = cardButton(card, W() * 0.82, row, w, "cancel", scroll, [allianceId, inviteId] {
                        alliance::busyOverlay(true);
                        sendToServer("allianceInviteCancel", {{"allianceId", allianceId}, {"inviteId", inviteId}});
                    }))
                    b->name = "cancel" + options.id;
                break;
            }
            case CardVariant::list: {
                const double w = W() * 0.4;
                cardButton(card, W() * 0.26, row, w, "information", scroll,
                           [allianceId] { sendToServer("getAllianceProfile", {{"allianceId", allianceId}}); });
                // The key serves as both the decision and the button's title. Without one, the
                // place of the button is taken by the "inviteCreated" text, so the row keeps its
                // shape.
                if (auto key = alliance::joinButtonKey(a, records::at(alliance::allianceRecord(), "invites"))) {
                    auto b = cardButton(card, W() * 0.74, row, w, *key, scroll,
                                        [allianceId] { sendToServer("allianceEnter", {{"allianceId", allianceId}}); });
                    if (b) {
                        b->name = "allianceEnterButton" + options.id;
                        // The button is also kept in objects under the card's id, so it can be
                        // looked up later without searching the card's children.
                        objects["allianceEnterButton" + options.id] = b;
                    }
                } else {
                    createTitle({.group = card, .x = W() * 0.74, .y = row, .color = kLightBlue,
                                 .txt = translate("inviteCreated"), .txt_size = 24 * textScale(), .width = W() * 0.25,
                                 .align = "center"});
                }
                break;
            }
            // The two buttons here get an empty scroll handle, so their touches go straight to the
            // tap test.
            case CardVariant::menu: {
                const double w = W() * 0.4;
                cardButton(card, W() * 0.26, row, w, "sendToAll", {},
                           [] { services().port<Navigation>().openUniqueMenu("chatMenu", {{"tab", "alliance"}}); });
                auto b = cardButton(card, W() * 0.74, row, w, "candidates", {},
                                    [this] { createAllianceManagingInvitationsInterface("candidate"); });
                if (b) {
                    b->name = "allianceCandidateButton";
                    objects["allianceCandidateButton" + records::idText(allianceId)] = b;
                    // The candidates button is drawn for every rank, but the player's own rank
                    // decides whether it is enabled.
                    b->enable(alliance::allowed(alliance::Right::candidatesButton, alliance::ownRank()));
                }
                break;
            }
            // A profile card has no button row, yet it takes up the same height as the other
            // variants.
            case CardVariant::profile: break;
        }
        top += h;
    });
}

// Returns a group without a parent, which the caller inserts and places. The images are added at
// the group's origin, so moving the group moves the whole logo. The icon holds a shield and a
// blazon number, which logoFrames turns into frames of the sheet.
engine::Handle<engine::Group> AllianceMenuClass::craeteAllianceLogo(const json& icon) {
    return guard("AllianceMenuClass:craeteAllianceLogo", [&]() -> engine::Handle<engine::Group> {
        auto group = stage().newGroup(nullptr);
        // The sheet is made on first use and kept in the member. The logo change window fills the
        // same member if it comes first, so both places must ask for the same file, frame size and
        // count.
        if (!logoSheet_) logoSheet_ = stage().newImageSheet("images/alliance/logos.png", 128, 128, 30);
        auto frames = alliance::logoFrames(icon);
        // A logo part from the server outside the sheet draws the placeholder, and is reported.
        if (!frames) reportError("AllianceMenuClass:craeteAllianceLogo", "a logo part named by the server was refused");
        const double side = W() * 0.2;
        if (!frames) {
            createImage({.group = group, .scale = side, .scaleType = "x", .file = "images/alliance/logoRefused.png"});
            return group;
        }
        // A part whose image cannot be made is skipped, and the other one is still drawn.
        for (int frame : {frames->shield, frames->blazon}) {
            auto image = stage().newImage(group.get(), logoSheet_, frame);
            if (!image) continue;
            image->name = frame == frames->shield ? "shield" : "logo";
            // A width of zero would make the scale below a division by zero, so the frame size of
            // 128 stands in. With a side of 200, a 128 wide frame is scaled by 1.5625.
            const double w = image->width() > 0 ? image->width() : 128;
            image->xScale = image->yScale = side / w;
        }
        return group;
    });
}

// Runs the slogan through the strip again and again: each finished lap calls the same function,
// which puts the text back at the right and starts the next transition.
void AllianceMenuClass::startSlogan(const engine::Handle<engine::Text>& text, double stripWidth) {
    const double textWidth = text->width();
    // The strip's children stand around its centre: the text starts with its left edge on the strip's
    // right edge and runs until its right edge passes the strip's left edge.
    text->x = stripWidth / 2;
    // One slot per slogan is reserved with 0, meaning no transition yet. Later laps overwrite the
    // same slot, so cancelSloganTransitions finds the id of the lap now running instead of one
    // that has ended.
    const size_t index = sloganTransitions.size();
    sloganTransitions.push_back(0);
    // With a strip of 600 and a text of 300, the distance is 900 and the time 7500 ms. The text's
    // left edge goes from 300 to -600, which puts its right edge at -300, the strip's left edge.
    const double distance = stripWidth + textWidth;
    const auto ms = static_cast<int64_t>(std::llround(kStripMs * distance / stripWidth));
    auto run = std::make_shared<std::function<void()>>();
    // The function refers to itself through a weak pointer. A shared one would make it own itself,
    // and it would never be freed.
    std::weak_ptr<std::function<void()>> again = run;
    engine::Handle<engine::Text> watched = text;
    *run = [this, watched, stripWidth, distance, ms, index, again] {
        guard("AllianceMenuClass:sloganTransitionListener", [&] {
            auto shown = watched.lock();
            // The lap chain ends here once the text is gone or its slot no longer exists, since no
            // new transition is started.
            if (!shown || index >= sloganTransitions.size()) return;
            shown->x = stripWidth / 2;
            auto next = again.lock();
            sloganTransitions[index] =
                transition(shown, {{engine::TweenProperty::X, stripWidth / 2 - distance}},
                           {.timeMs = std::max<int64_t>(1, ms), .onComplete = [next] { if (next) (*next)(); },
                            .ambient = true});
        });
    };
    // This list holds the lasting reference to the function; the local one ends with this method.
    // The completion callback adds its own for the length of a lap.
    slogans_.push_back(run);
    (*run)();
}

void AllianceMenuClass::cancelSloganTransitions() {
    guard("AllianceMenuClass:cancelSloganTransitions", [&] {
        if (!platform().loop) return;
        // Slots still at 0 have no transition to cancel. The functions are released after this
        // loop.
        for (auto id : sloganTransitions)
            if (id) loop().transitions().cancel(id);
        slogans_.clear();
    });
}

}  // namespace client
