#pragma once
#include "client/uikit/KitOptions.h"

// The looks screens share, named once by what they are for. A text look is a size on the 640-unit
// wide design; calling it gives the size on this screen (`_W` / 640 of it, as CONSTANT's textScale):
//   kit.createTitle({.group = list, .txt = translate("rewards"), .txt_size = looks::sectionTitle()});
// A button look is a frame pair of CONSTANT's button sheet, written into the options it is given:
//   kit.createButton(looks::actionButton({.group = row, .sheet = sheet, .title = translate("toGo")}));
namespace client::looks {

struct TextLook {
    double design;  // the size on the 640-unit-wide design
    double operator()() const;
};

// --- building menus and their windows -------------------------------------------------------------
inline constexpr TextLook windowTitle{34};    // the building's name over its window
inline constexpr TextLook sectionTitle{34};   // a section's heading ("requirements", "rewards", "bonuses")
inline constexpr TextLook panelTitle{30};     // the heading of a panel inside a section
inline constexpr TextLook levelCaption{25};   // the level under the building's picture
inline constexpr TextLook tableText{24};      // a label or value of an information table
inline constexpr TextLook infoLine{23};       // a requirement, reward or bonus row
inline constexpr TextLook listText{22};       // an entry of a list (units, received items)
inline constexpr TextLook smallText{20};      // a count, price or note beside a picture

// --- popups and full windows -----------------------------------------------------------------------
inline constexpr TextLook popupTitle{30};     // a popup's title
inline constexpr TextLook popupQuestion{26};  // the question a popup asks
inline constexpr TextLook popupHint{24};      // a second, smaller line under the question
inline constexpr TextLook popupText{25};      // a popup's body line or column head
inline constexpr TextLook popupSmallText{20}; // a popup's secondary line (a time, a row of a table)
inline constexpr TextLook fullWindowTitle{30};     // a full window's title in its header
inline constexpr TextLook fullWindowSubtitle{29};  // the title over a full window's content

// --- the frame around every screen ----------------------------------------------------------------
inline constexpr TextLook plateValue{18};     // a number on a header plate (power, resources, help)
inline constexpr TextLook badgeNumber{16};    // a small number badge (king level, chest count)

// A button's label in dark ink, half transparent while pressed (on the light sheet frames).
inline const LabelColor darkLabel{{0, 0, 0, 1}, engine::Color{0, 0, 0, 0.5}};
// A white label, half transparent while pressed (on the dark frames).
inline const LabelColor lightLabel{{1, 1, 1, 1}, engine::Color{1, 1, 1, 0.5}};

struct ButtonLook {
    int defaultFrame, overFrame;  // frames of CONSTANT's button sheet

    ButtonOptions operator()(ButtonOptions options) const {
        options.defaultFrame = defaultFrame;
        options.overFrame = overFrame;
        return options;
    }
};

inline const ButtonLook actionButton{15, 13};      // a popup's or a window's own action ("toGo", "continue")
inline const ButtonLook upgradeButton{14, 13};     // upgrading, and a march's recall or speed-up
inline const ButtonLook accelerateButton{11, 12};  // a running process's speed-up
inline const ButtonLook buyButton{8, 7};           // a long button that buys ("buyAndApply", "getResources")
inline const ButtonLook applyButton{9, 7};         // a long button that uses what the player owns

}  // namespace client::looks
