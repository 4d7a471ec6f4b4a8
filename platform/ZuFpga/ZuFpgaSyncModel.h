// The synchronisation subsystem 700 of the simulated digitizer: the Tando generator (701), the
// sync-pulse generator (702), the time-to-digital converter (703) and the two trigger
// synchronisers (704, instances 0 and 1). The generators and synchronisers are plain
// registers; the converter and the Tando generator answer their polls as set here. A design can
// leave out the whole subsystem or single blocks, and give each block its own versions.
#ifndef ZUFPGASYNCMODEL_H
#define ZUFPGASYNCMODEL_H

#include <cstdint>

#include "ZuFpgaSim.h"

namespace zufpgasim {

class ZUFPGASIM_EXPORT SyncBlocksModel {
 public:
  static constexpr long kNever = -1;

  // Attaches to the blocks of the board's loaded design (those it has).
  explicit SyncBlocksModel(Board& board);
  SyncBlocksModel(const SyncBlocksModel&) = delete;
  SyncBlocksModel& operator=(const SyncBlocksModel&) = delete;

  // Converter: after a reset strobe (register 8), reset-done (register 9) reads 0 for this
  // many reads and 1 afterwards (kNever: stays 0).
  long tdcResetDoneAfterReads = 0;
  // Converter: the busy flag (register 6).
  bool tdcBusy = false;
  // Converter: the measurement (register 0): bit 0 valid, bits 1-32 the coarse count, bits
  // 33-48 the fine code.
  void setTdcResult(bool valid, std::uint32_t coarse, std::uint16_t fine);

  // Tando generator: after an adjustment strobe (register 4), done (register 5) reads 0 for
  // this many reads and 1 afterwards (kNever: stays 0).
  long tandoDoneAfterReads = 0;

 private:
  Board& board_;
  long tdcReadsSinceReset_ = 0;
  bool tdcResetSeen_ = false;
  long tandoReadsSinceStrobe_ = 0;
  bool tandoStrobeSeen_ = false;
};

// Leaves a block (and what is below it) out of a design, as an image without it would be.
ZUFPGASIM_EXPORT void removeSubsystem(Design& design, std::uint16_t uid, std::uint8_t instance = 0);
// Gives a block of a design its version and oldest compatible version.
ZUFPGASIM_EXPORT void setSubsystemVersion(Design& design, std::uint16_t uid, std::uint8_t instance,
                                          std::uint16_t version, std::uint16_t oldestCompatible);

}  // namespace zufpgasim

#endif
