#pragma once
#include <cstddef>
#include <string>

#include "client/Globals.h"
#include "client/shell/ConstantClass.h"
#include "client/uikit/KitOptions.h"
#include "client/uikit/ScreenMeasures.h"

// The sizes and colours the messenger's screens share, named once; they lay out by the screen's
// measures (`W()`, `H()`, `headerHeight()` for the window frame's header bar).
namespace client::messenger::look {

inline const Colour white{1, 1, 1};
inline const Colour lightBlue{0.76, 0.772, 0.952};
inline const Colour darkBlue{0.15, 0.2, 0.45};
inline const Colour rowText{0.1, 0.15, 0.45};
inline const Colour grey{0.35, 0.35, 0.45};
inline const Colour green{0.4, 1, 0.4};
inline const Colour red{1, 0.35, 0.35};
inline const Colour panel{0.16, 0.24, 0.55};

// Other players' names and texts are cut by whole characters to these lengths.
inline constexpr std::size_t nameCharacters = 40;
inline constexpr std::size_t lineCharacters = 200;
inline constexpr std::size_t messageCharacters = 1000;

}  // namespace client::messenger::look
