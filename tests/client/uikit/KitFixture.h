#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KitArt.h"
#include "support/PortDoubles.h"
#include "support/ScreenFixture.h"

namespace client::testing {

// The shared display of `width` × `height` over the kit's art, with the kit's reach into other
// subsystems in `ports`.
class KitFixture : public ScreenFixture {
protected:
    explicit KitFixture(double width = 640, double height = 1136) : ScreenFixture(width, height, art().root()) {}

    void collectErrors() { recordErrors(); }

    static const KitArt& art() {
        static const KitArt shared("shared");
        return shared;
    }
    PortDoubles ports;  // the kit's reach into other subsystems
};

}  // namespace client::testing
