/*
 * Checks that a LateLibrary hands out its function table when the library loads and the symbols
 * asked for are found, and otherwise gives null together with a problem text.
 */
#include "engine/services/LateLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {
struct MathApi {
    double (*cosine)(double) = nullptr;
    double (*missing)(double) = nullptr;
};
}  // namespace

TEST(LateLibraryTest, GivesTheFunctionsOnlyWhenTheLibraryAndEveryOneOfThemAreThere) {
    struct Case {
        const char* soname;
        bool askMissing;
        bool ready;
    };
    for (const Case& c : {Case{"libm.so.6", false, true}, Case{"libm.so.6", true, false},
                          Case{"libbrenvale-none.so.0", false, false}}) {
        // Static, so that the lambda can read it with an empty capture list.
        static bool askMissing;
        askMissing = c.askMissing;
        LateLibrary<MathApi> library(c.soname, [](LateSymbols& find, MathApi& api) {
            find(api.cosine, "cos");
            if (askMissing) find(api.missing, "brenvale_no_such_function");
        });
        const MathApi* api = library.get();
        EXPECT_EQ(api != nullptr, c.ready) << c.soname << " " << c.askMissing;
        EXPECT_EQ(library.problem().empty(), c.ready) << c.soname << " " << c.askMissing;
        if (api) {
            EXPECT_DOUBLE_EQ(api->cosine(0), 1);
        }
        // A second call gives the same answer, null included.
        EXPECT_EQ(library.get(), api) << "asked once";
    }
}
