#pragma once

namespace client {

// Adds what the king and equipment bring: the answers on clothes, materials, the gods' help and captivity.
void installKing();

}  // namespace client
