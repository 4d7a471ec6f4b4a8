/*
 * Records a refused unforced register write as an invalid-parameter status that names the map's
 * source file.
 */
#include "zephralRegMapsCPP/ChipRegister.h"

#include "support/zuapal/zuapalerr.h"

namespace zuregmap {

void refuseUnforcedWrite(nZUAPALS100::tStatus& status, const char* mapFile) noexcept {
  status.setCode(zuapalerr_invalidParameter, "zu4410api", mapFile, __LINE__);
}

}  // namespace zuregmap
