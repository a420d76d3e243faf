#pragma once

namespace client {

// The gold-pack store `PM` and the gold button `buyGoldButton`: their login steps, the store's port
// and its answer.
void installGoldStore();
// Only the two login steps (a harness that sets its own steps puts these back).
void installGoldStoreSessionSteps();

}  // namespace client
