// The converter link as the public registers show it: link preparation answered in the link
// control word, the data-clock PLL and the transceivers up from the load.
#include "ZuFpgaBoardModel.h"

namespace zufpgasim {

namespace {

constexpr std::uint64_t kLinkPrepare = 1u << 5;
constexpr std::uint64_t kLinkPrepareDone = std::uint64_t{1} << 31;
constexpr std::uint64_t kDataClkPllLocked = 1;
constexpr std::uint64_t kQpllLock = 1u << 0;
constexpr std::uint64_t kLanesUp = 1u << 1;
constexpr std::uint64_t kLinkUp = 1u << 2;

}  // namespace

void BoardModel::attachLink(RegisterFile& publicRegisters) {
  publicRegisters.setValue(kDataClkPllStatus, kDataClkPllLocked);
  publicRegisters.setValue(kGtxStatus, kQpllLock | kLanesUp | kLinkUp);
  RegisterFile* file = &publicRegisters;
  publicRegisters.onWrite[kLinkControl] = [this, file](std::uint64_t word) {
    if ((word & kLinkPrepare) != 0 && linkPreparationAnswers) file->setValue(kLinkControl, word | kLinkPrepareDone);
  };
}

}  // namespace zufpgasim
