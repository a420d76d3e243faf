#pragma once
// The client's tests live in client::testing. A test still opened in the former client::test finds
// the fixtures and doubles there too.
namespace client::testing {}
namespace client::test {
using namespace client::testing;
}  // namespace client::test
