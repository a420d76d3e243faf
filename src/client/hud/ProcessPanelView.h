#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "client/uikit/GameDesignClass.h"
#include "client/shell/ProgressBarClass.h"

namespace client {

class ProgressTimersMenuClass;

// What the process panel draws of its rows: the card in display layer 1 (top and body pictures and
// the list, clipped down to the bottom strip), each row's bar and its overlapping buttons (one shown
// by opacity), the strip with its arrow. `draw()` brings the pictures in line with the rows after
// any change; the rows and their rules stay in the panel.
class ProcessPanelView final : public GameDesignClass {
public:
    explicit ProcessPanelView(ProgressTimersMenuClass& panel);

    struct RowParts {
        std::shared_ptr<ProgressBarClass> bar;
        engine::Handle<KitButton> accelerator, help, info, gotoMap;
        bool acceleratorIsFree = false;
    };
    struct Parts {
        engine::Handle<engine::Group> beneathWindows;  // holds the panel; hidden under a shown window
        engine::Handle<KitGroup> group;            // the whole panel; swallows touches
        engine::Handle<engine::Container> maskGroup;  // clips down to the strip
        engine::Handle<engine::Group> maskContent;    // screen coordinates inside the clip
        engine::Handle<engine::Image> topBg, centerBg;
        engine::Handle<ScrollView> progressMenuScroll;
        engine::Handle<engine::Group> bottomBgGroup;
        engine::Handle<engine::Image> bottomBg, triangl;
    } ui;
    std::map<std::pair<std::string, std::string>, RowParts> rows;  // by type, id

    // Bars and buttons made, moved, valued and shown as the panel's rows are; gone rows dropped.
    void draw();
    // Values only (the once-a-second countdown): the bars redraw themselves every frame.
    void drawValues();
    // A row that goes, or is replaced by a new one for its key, loses its pictures now.
    void dropRow(const std::string& type, const std::string& id);
    void showDescription(int n);
    // The row's bar takes its two descriptions again.
    void changeDescription(const std::string& type, const std::string& id);
    // The strip and the clip move over 200 ms to show `rowsShown` rows; the arrow turns.
    void moveStrip(int rowsShown);
    // Fades the whole panel in or out over 700 ms.
    void fade(bool in);
    // Opaque at once while the panel shows; a running fade stops.
    void showOpaque();
    double stripY(int rowsShown) const;

    double top = 0, topHeight = 0, listHeight = 0;

private:
    void makeRow(const std::string& type, const std::string& id);
    engine::Handle<KitButton> makeButton(const std::string& type, const std::string& id, const std::string& file,
                                         const std::string& label, bool white);
    void followStrip();

    ProgressTimersMenuClass& panel_;
    engine::TransitionId fade_ = 0, move_ = 0;
};

}  // namespace client
