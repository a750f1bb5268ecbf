// Entry of the test programs without a window: GoogleTest's main inside the program's own temporary home.
#include <gtest/gtest.h>

#include "OwnHome.h"

int main(int argc, char** argv) {
  const kobaltix::test::OwnHome home;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
