// The check every loader's table of bad files shares: the picture refused, its message naming the path and
// the reason.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "PictureLoader.h"

namespace kobaltix::test {

// Calls draw(path), which must throw PictureError with path and reason in its message.
template <typename Draw>
void ExpectRefused(const std::string& path, const std::string& reason, const Draw& draw) {
  try {
    draw(path);
    ADD_FAILURE() << path << " was drawn";
  } catch (const PictureError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_NE(message.find(reason), std::string::npos) << message;
  }
}

}  // namespace kobaltix::test
