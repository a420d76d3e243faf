#pragma once
#include <string>

namespace client {
class ConstantClass;
}

namespace client::kit {

// `CONSTANT`, whose layout sizes, button sheet and settings the builders read; throws (inside the
// builder's guard) while it is absent, so nothing is built from made-up values.
ConstantClass& constants();
// settings.saveBuyByGoldPopup is 1: ask before gold is spent (also when the settings are unreadable).
bool askBeforeSpendingGold();

}  // namespace client::kit
