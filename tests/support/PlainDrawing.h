#pragma once
#include <string>

namespace engine {
class Stage;
}

namespace support {

// The drawer's savings change no pixel: the stage drawn whole three times on one renderer (the third
// from the copies kept of its mirrored and turned pictures) and once on a renderer that turns those
// at every draw, blends opaque fills as translucent ones and lets only opaque pictures hide what
// lies under them. Fails naming how many pixels differ and the first.
void expectDrawnAsPlainly(const engine::Stage& stage, const std::string& what);

}  // namespace support
