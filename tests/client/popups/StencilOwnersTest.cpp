/*
 * Runs the six install functions one after another on one popup stencil table and checks which
 * codes each of them adds. The installs build on each other within the single test, so their order
 * in the table of owners matters.
 */
#include <gmock/gmock.h>

#include <vector>

#include "client/alliance/InstallAlliance.h"
#include "client/king/InstallKing.h"
#include "client/map/InstallMap.h"
#include "client/popups/InstallPopups.h"
#include "client/popups/PopupStencilTable.h"
#include "client/shop/InstallGoldStore.h"
#include "client/tutorial/InstallTutorial.h"
#include "support/ServicesDouble.h"

namespace client::testing {
namespace {

// Each folder's install adds its own stencils; the popups' install adds only the shared ones.
TEST(StencilOwners, EachInstallAddsItsOwnStencilsAndThePopupsOnlyTheShared) {
    support::ServicesDouble doubles;
    struct Owner {
        const char* name;
        void (*install)();
        std::vector<const char*> codes;
    };
    // The popups come first: the codes of the five later owners are then looked for after
    // installPopups() has run, which proves it does not add them.
    const std::vector<Owner> owners = {
        {"popups", installPopups, {"ci", "cisp", "kic", "tcp", "oc", "gm", "sap", "hck", "rf"}},
        {"map", installMap, {"ri", "fli", "ni", "ma", "msc"}},
        {"gold store", installGoldStore, {"opm", "abbg"}},
        {"king", installKing, {"he", "sr"}},
        {"alliance", installAlliance, {"aidm"}},
        {"tutorial", installTutorial, {"t"}},
    };
    for (const Owner& owner : owners) {
        // Absent just before the install and present just after it means this install added the
        // code, and no earlier one did.
        for (const char* code : owner.codes) EXPECT_FALSE(popupStencils().has(code)) << code << " before the " << owner.name;
        owner.install();
        for (const char* code : owner.codes) EXPECT_TRUE(popupStencils().has(code)) << code << " of the " << owner.name;
    }
}

}  // namespace
}  // namespace client::testing
