// The model expert of the second hardware variant (see ZephralExpert.h for what a model expert
// adds): its own offset, range, bandwidth and sample clock rules and a per-channel FIR filter.
#ifndef ZU4410API_BRONTALEXPERT_H
#define ZU4410API_BRONTALEXPERT_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "midt/ConstNode.h"
#include "source/zu4410API/builders/BrontalBuilders.h"
#include "zusdo/expert/ScopeExpert.h"

namespace zu4410API {

// 50 ohm and 1 Mohm inputs, seven ranges, an offset limit by range and impedance, 20, 40, 80 and
// 100 MHz (the lower three by a per-channel FIR filter), a 150, 200 or 250 MHz onboard clock.
class BrontalExpert : public zusdo::ScopeExpert {
 public:
  BrontalExpert(zusdo::ScopeAttributeSet& attributeSet, zusdo::HardwareInterface* hardware,
                rocout::RoCoSessionInterface* routeControl, const std::string& resourceName,
                const std::string& routeDeviceName, std::uint32_t iviSession);
  // The verify and the commit root's builders go first: they read the model and filter nodes.
  ~BrontalExpert() override;

  // One record per channel, in channel order.
  const std::vector<std::unique_ptr<ChannelFilterNodes> >& getFilterNodes() const noexcept { return filters; }

 private:
  midt::ConstNode<std::vector<double> > allowedBandwidths;  // hertz
  midt::ConstNode<double> maxBandwidth;                     // hertz: the filter is off here
  std::vector<std::unique_ptr<ChannelFilterNodes> > filters;
};

}  // namespace zu4410API

#endif
