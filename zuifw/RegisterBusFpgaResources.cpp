/*
 * Binds one register bus's four hardware resources to the session, each at the index the bitfile
 * gives for a name ending in the bus number; the lookups run in member order, and the first one
 * that throws ends construction.
 */
#include "zuifw/RegisterBusFpgaResources.h"

#include <string>

namespace zuifw {

namespace {
// For bus 2 and the control prefix, this gives "fifo reg bus ctrl 2".
std::string named(const char* prefix, unsigned busNumber) { return prefix + std::to_string(busNumber); }
}  // namespace

RegisterBusFpgaResourcesHw::RegisterBusFpgaResourcesHw(zuisl::BitfileInterface& bitfile, std::uint32_t session,
                                                       unsigned busNumber)
    : control_(session, bitfile.findResource(named("fifo reg bus ctrl ", busNumber).c_str(),
                                             zuisl::kResourceBusControlRegister)),
      status_(session, bitfile.findResource(named("fifo reg bus status ", busNumber).c_str(),
                                            zuisl::kResourceBusStatusRegister)),
      data_(session, bitfile.findResource(named("fifo reg bus data ", busNumber).c_str(),
                                          zuisl::kResourceBusDataRegister)),
      instructions_(session, bitfile.findResource(named("reg.host instruction fifo ", busNumber).c_str(),
                                                  zuisl::kResourceBusInstructionFifo)) {}

}  // namespace zuifw
