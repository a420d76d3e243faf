#pragma once
#include <functional>
#include <map>
#include <string>

namespace client {

class PopupClass;

// The stencil builders `createPopupStencil_<code>` by code ("opm", "ci", …). Each family of
// stencils adds its builders from its own file (registerGoldPopupStencils(popupStencils()), …);
// a code added twice is a programming error found at start-up.
class PopupStencilTable {
public:
    // Draws the body of `popup` from its `data`, starting at its `contentY`.
    using Builder = std::function<void(PopupClass& popup)>;

    void add(const std::string& code, Builder builder);
    bool has(const std::string& code) const;
    // Runs the builder guarded under "PopupClass:createPopupStencil_<code>"; false when the code has none.
    bool build(const std::string& code, PopupClass& popup) const;
    // Forgets every builder (tests, and a client that boots again in one process).
    void clear() { builders_.clear(); }

private:
    struct Entry {
        std::string label;
        Builder builder;
    };
    std::map<std::string, Entry, std::less<>> builders_;
};

// The table the popups read.
PopupStencilTable& popupStencils();

}  // namespace client
