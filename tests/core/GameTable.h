// The whole-game fixture on the recording host, for the controller's tests.
#pragma once

#include "FakeGameHost.h"
#include "TableOf.h"

namespace kobaltix::test {

using GameTable = TableOf<FakeGameHost>;

}  // namespace kobaltix::test
