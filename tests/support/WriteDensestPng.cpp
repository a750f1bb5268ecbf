// Writes the densest black PNG (WriteDensestBlackPng) for the tests that run the real game on it.
// Usage: kobaltix-test-densest-png <path> <width> <height>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "PngFiles.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <path> <width> <height>\n", argv[0]);
    return 2;
  }
  try {
    kobaltix::test::WriteDensestBlackPng(argv[1], static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)),
                                         static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
