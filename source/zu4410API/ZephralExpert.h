// The model experts of the two hardware variants: the scope expert with the variant's
// terminal-name translator, its own constant nodes and the builders that give the base's
// model-dependent nodes their values, hold unsupported attributes at their defaults, compute
// each channel's actual input range and commit each channel's vertical settings. A device
// session builds exactly one of them; their builders follow the base's on every root.
#ifndef ZU4410API_ZEPHRALEXPERT_H
#define ZU4410API_ZEPHRALEXPERT_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "midt/ConstNode.h"
#include "zusdo/expert/ScopeExpert.h"

namespace zu4410API {

// 50 ohm inputs, five ranges, no offset, 100 MHz (and 270 MHz where the board has the full
// bandwidth path), a fixed 250 MHz onboard sample clock.
class ZephralExpert : public zusdo::ScopeExpert {
 public:
  // The hardware must also be a ZephralHardwareInterface (else std::bad_cast); the other
  // arguments are the base's. Construction is all or nothing.
  ZephralExpert(zusdo::ScopeAttributeSet& attributeSet, zusdo::HardwareInterface* hardware,
                rocout::RoCoSessionInterface* routeControl, const std::string& resourceName,
                const std::string& routeDeviceName, std::uint32_t iviSession);
  // The verify root's builders go first: some read the model nodes.
  ~ZephralExpert() override;

 private:
  midt::ConstNode<std::vector<double> > allowedBandwidths;  // hertz
  midt::ConstNode<std::vector<double> > analogDelays;       // seconds, parallel to allowedBandwidths
};

}  // namespace zu4410API

#endif
