#pragma once
// The harness moved to the shared test support; this name stays for the tests that include it here.
#include "support/SessionHarness.h"
