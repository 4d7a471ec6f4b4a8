// A 4-channel board of the second variant on the simulated FPGA, opened twice through the
// device API as a program on a machine with the board opens it: the first open finds the board
// unprogrammed and brings its clocks up; the example prints the board's identification,
// acquires two records and fetches them. The second open finds the clock in effect and writes
// no byte to the clock chip. Per open it prints the clock-chip bytes the open wrote.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ZuFpgaBoardModel.h"
#include "ZuFpgaSim.h"
#include "zu4410API.h"

namespace {

constexpr const char* kResource = "PXI1Slot3";
constexpr const char* kBitfile = "digitizer.wirobitx";
constexpr std::int32_t kProductId = 0x7794;
constexpr std::int32_t kChannels = 4;
constexpr std::int64_t kRecords = 2;
constexpr std::int64_t kSamples = 1000;
// The board's identification, a read-only string of the session.
constexpr std::int32_t kDeviceInformation = 1050510;

int failed(std::uint64_t handle, const char* what, std::int32_t code) {
  char json[4096] = {0};
  zu4410API_getLastErrorJSON(handle, json, sizeof json);
  std::fprintf(stderr, "%s failed (%d): %s\n", what, code, json);
  return 1;
}

int acquireAndFetch(std::uint64_t handle) {
  std::int32_t code = 0;
  for (int c = 0; c < kChannels && code == 0; ++c) {
    const std::string name = std::to_string(c);
    code = zu4410API_SetAttributeBoolean(handle, name.c_str(), ZU4410API_ATTR_CHANNEL_ENABLED, 1, nullptr);
    if (code == 0)
      code = zu4410API_SetAttributeBoolean(handle, name.c_str(), ZU4410API_ATTR_FETCH_CHANNEL_SELECTED, 1,
                                           nullptr);
  }
  if (code == 0)
    code = zu4410API_SetAttributeInt64(handle, "", ZU4410API_ATTR_NUMBER_OF_RECORDS, kRecords, nullptr);
  if (code == 0)
    code = zu4410API_SetAttributeInt64(handle, "", ZU4410API_ATTR_MIN_NUMBER_OF_POINTS, kSamples, nullptr);
  if (code == 0)
    code = zu4410API_SetAttributeInt64(handle, "", ZU4410API_ATTR_FETCH_NUMBER_OF_RECORDS, kRecords, nullptr);
  if (code == 0)
    code = zu4410API_SetAttributeInt32(handle, "", ZU4410API_ATTR_FETCH_DATA_TYPE, ZU4410API_FETCH_INT16,
                                       nullptr);
  if (code != 0) return failed(handle, "configuration", code);
  if ((code = zu4410API_Initiate(handle, nullptr)) != 0) return failed(handle, "initiate", code);

  const std::size_t waveforms = static_cast<std::size_t>(kRecords * kChannels);
  std::vector<std::vector<std::int16_t>> data(waveforms, std::vector<std::int16_t>(kSamples));
  std::vector<zu4410API_WaveformInfo> info(waveforms);
  std::vector<void*> dataPointers, infoPointers;
  for (std::size_t w = 0; w < waveforms; ++w) {
    dataPointers.push_back(data[w].data());
    infoPointers.push_back(&info[w]);
  }
  if ((code = zu4410API_Fetch(handle, dataPointers.data(), infoPointers.data(), 5.0, nullptr)) != 0)
    return failed(handle, "fetch", code);
  for (std::size_t w = 0; w < waveforms; ++w) {
    std::printf("  record %zu channel %zu: %d samples, first %d last %d (raw)\n", w / kChannels,
                w % kChannels, info[w].actualSamples, data[w].front(),
                data[w][static_cast<std::size_t>(info[w].actualSamples) - 1]);
  }
  return 0;
}

}  // namespace

int main() {
  // What the machine provides: the route-control library, which the device API loads by name
  // (here its stand-in, loaded first by its path), the bitfile and the board in its slot.
  if (dlopen(ZU_ZUROCOAPI_STANDIN_DIR "/libzurocoapi.so.1", RTLD_NOW | RTLD_GLOBAL) == nullptr) {
    std::fprintf(stderr, "route control: %s\n", dlerror());
    return 1;
  }
  zufpgasim::registerBitfile(kBitfile, zufpgasim::digitizerDesign());
  zufpgasim::Board& board = zufpgasim::board(kResource);
  board.identity.productId = static_cast<std::uint32_t>(kProductId);

  for (int open = 1; open <= 2; ++open) {
    std::uint64_t handle = 0;
    const std::int32_t code =
        zu4410API_OpenSession("io", kResource, kResource, kBitfile, 0, kProductId, &handle, 0, nullptr);
    if (code != 0) return failed(0, "open", code);
    std::printf("open %d: %zu clock-chip bytes written\n", open, board.model->clockChip.size());
    board.model->clearLogs();
    if (open == 1) {
      char report[512] = {0};
      const std::int32_t read =
          zu4410API_GetAttributeString(handle, "", kDeviceInformation, report, sizeof report, nullptr);
      if (read != 0) return failed(handle, "device information", read);
      std::printf("%s\n", report);
      if (acquireAndFetch(handle) != 0) return 1;
    }
    zu4410API_CloseSession(handle, nullptr);
  }
  return 0;
}
