// The second process of the real-board tests: opens the board of a resource name through the
// exported functions, as a later program on the same machine does, closes it again and prints
// what the open did to the board:
//   downloads <n> clock-chip bytes <n> phase-DAC words <n> writes to 400 <n> clock valid <0|1>
// Arguments: resource name, bitfile, product id (decimal), channel count. The board's kept
// registers come from the state directory of the environment (see ZuFpgaBoardModel.h).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ZuFpgaBoardModel.h"
#include "ZuFpgaSim.h"
#include "include/zu4410API.h"
#include "source/zu4410API/hardware/RouteControlStandIn.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s resource bitfile product-id channels\n", argv[0]);
    return 2;
  }
  const std::string resource = argv[1];
  const std::string bitfile = argv[2];
  const auto productId = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
  const auto channels = static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 10));
  boardfakes::RouteControlStandIn routeControl;
  if (routeControl.handle == nullptr) {
    std::fprintf(stderr, "route control: %s\n", dlerror());
    return 2;
  }
  zufpgasim::registerBitfile(bitfile, zufpgasim::digitizerDesign());
  zufpgasim::Board& board = zufpgasim::board(resource);
  board.identity.productId = productId;
  board.engineTraits.datapathChannels = channels;
  board.engineTraits.fetchChannels = channels;
  board.engineTraits.fetchWordBits = 16 * channels;

  std::uint64_t handle = 0;
  const std::int32_t opened =
      zu4410API_OpenSession("io", resource.c_str(), "Dev5", bitfile.c_str(), 0,
                            static_cast<std::int32_t>(productId), &handle, 1, nullptr);
  if (opened != 0) {
    char json[4096] = {0};
    zu4410API_getLastErrorJSON(0, json, sizeof json);
    std::fprintf(stderr, "open: %d %s\n", opened, json);
    return 1;
  }
  const zufpgasim::BoardModel& model = *board.model;
  const auto recordWrites =
      std::count_if(model.trace.begin(), model.trace.end(),
                    [](const zufpgasim::BoardAccess& a) { return a.write && a.block == 400; });
  std::printf("downloads %zu clock-chip bytes %zu phase-DAC words %zu writes to 400 %zu clock valid %llu\n",
              board.downloadCount, model.clockChip.size(), model.phaseDac.size(),
              static_cast<std::size_t>(recordWrites),
              static_cast<unsigned long long>(model.value(400, 0, 1)));
  return zu4410API_CloseSession(handle, nullptr) == 0 ? 0 : 1;
}
