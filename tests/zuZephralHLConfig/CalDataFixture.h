// A calibration-data session of the stand-in library and the client over it.
#ifndef TESTS_ZUZEPHRALHLCONFIG_CALDATAFIXTURE_H
#define TESTS_ZUZEPHRALHLCONFIG_CALDATAFIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/zuerr/Status.h"
#include "zu4410caldata.h"
#include "zuZephralHLConfig/zu4410CalDataLib.h"

namespace zutest {

class CalDataSessionTest : public ::testing::Test {
 protected:
  void SetUp() override { zu4410caldatastandin_reset(); }
  void TearDown() override { zu4410caldatastandin_reset(); }

  // Opens a session for the given model code, stores its id in handle, then builds the client over
  // that handle; a failed open is reported as a test failure but the client is still built.
  std::unique_ptr<zu4410caldatalibclient::zu4410CalDataLib> open(std::uint32_t model) {
    zuerr::Status status;
    zu4410CalData_OpenHardwareSession("/dev/zu0", static_cast<std::uint8_t>(model), 1, nullptr, nullptr, &handle,
                                      reinterpret_cast<zu4410CalData_Status*>(&status));
    EXPECT_EQ(0, status.code);
    return zu4410caldatalibclient::createCalDataLib(handle, model);
  }

  // The calls logged from index first on.
  static std::vector<std::string> calls(std::size_t first = 0) {
    std::vector<std::string> log;
    for (std::size_t i = first; i < zu4410caldatastandin_logSize(); ++i) log.push_back(zu4410caldatastandin_logEntry(i));
    return log;
  }

  std::uint32_t handle = 0;
};

}  // namespace zutest

#endif
