// The script of the fake driver library (FakeDriverLibrary.cpp).
#pragma once

#include <cstdint>
#include <string>

#define FAKE_DRIVER_EXPORT __attribute__((visibility("default")))

struct FakeDriverScript {
  std::int32_t status = 0;      // of every value read
  std::int32_t sizeStatus = 0;  // of a string size query, when not 0
  std::int32_t resetStatus = 0;
  std::int32_t int32Value = 0;
  std::string text;
  std::string calls;
};

extern "C" FAKE_DRIVER_EXPORT FakeDriverScript* fake_script();
