// Outside the Wiro environment the memory manager's functions are absent: the fetches into Wiro
// data refuse before they touch a handle.
#include <gtest/gtest.h>

#include <cstdint>

#include "wavex4410.h"

namespace {

TEST(WiroAbsent, FetchesIntoWiroDataRefuseAndLeaveTheHandlesAlone) {
  ViSession vi = 0;
  ASSERT_EQ(wavex4410_InitWithOptions(const_cast<char*>("Sim"), VI_FALSE, VI_FALSE,
                                      "Simulate=1,DriverSetup=Model:4410R (8CH)", &vi),
            0);
  // Blocks as Wiro lays them out, owned by the test.
  alignas(8) std::int32_t cube[4 + 12] = {1, 2, 3, 0};
  alignas(8) std::int32_t table[2 + 32] = {1, 2};
  void* cubeBlock = cube;
  void* tableBlock = table;
  EXPECT_EQ(wavex4410_WiroGenericMultiFetchSelfAlloc3D(vi, "0", 3, 8, 1.0, &tableBlock, &cubeBlock),
            static_cast<ViStatus>(0xBFFA4001u));
  EXPECT_EQ(cubeBlock, static_cast<void*>(cube));
  EXPECT_EQ(cube[2], 3);
  EXPECT_EQ(table[1], 2);
  wavex4410_WiroWaveformInfo info{};
  wavex4410_WiroWaveformCluster cluster{1.0, 2.0, &cubeBlock};
  EXPECT_EQ(wavex4410_WiroGenericFetchCluster(vi, "0", 3, 8, nullptr, &info, 1.0, &cluster),
            static_cast<ViStatus>(0xBFFA4001u));
  EXPECT_EQ(cluster.x0, 1.0);
  EXPECT_EQ(cube[0], 1);
  wavex4410_close(vi);
}

}  // namespace
