// The probe-compensation switch (1150066) of a model session and the implementation of the
// variant without probe compensation.
#ifndef ZUSDO_SESSION_PROBECOMPENSATIONATTRIBUTE_H
#define ZUSDO_SESSION_PROBECOMPENSATIONATTRIBUTE_H

#include <cstdint>

#include "atat/ranges/Setter.h"
#include "zusdo/attributes/PlainAttribute.h"
#include "zusdo/probe_comp/ProbeCompensationInterface.h"

namespace zusdo {

// enable refuses with 0xBFFA0011; disable does nothing.
class ProbeCompensationUnsupported : public ProbeCompensationInterface {
 public:
  void enable() override;
  void disable() override {}
};

// A plain boolean, default false, that is its own setter: a set switches the output to the
// new value, and so does a reset to the default, so that the attribute never reads other
// than the output is. A failing switch leaves the attribute as it was.
class ProbeCompensationAttribute : public atat::Setter<bool> {
 public:
  // The implementation is not owned and outlives the attribute.
  ProbeCompensationAttribute(atat::AttributeRegistry& registry, std::int32_t id,
                             ProbeCompensationInterface* implementation)
      : implementation(implementation), switchAttribute(registry, id, false, nullptr, this) {}
  ProbeCompensationAttribute(const ProbeCompensationAttribute&) = delete;
  ProbeCompensationAttribute& operator=(const ProbeCompensationAttribute&) = delete;

  void beforeSet(iattr::AttributeInterface<bool>&) override {}
  void beforeReset(iattr::AttributeInterface<bool>&) override {}
  void afterSet(iattr::AttributeInterface<bool>& attribute) override { apply(attribute.readCoerced()); }
  void afterReset(iattr::AttributeInterface<bool>& attribute) override { apply(attribute.readCoerced()); }

 private:
  void apply(bool on) {
    if (on) {
      implementation->enable();
    } else {
      implementation->disable();
    }
  }

  ProbeCompensationInterface* implementation;

 public:
  PlainAttribute<bool> switchAttribute;
};

}  // namespace zusdo

#endif
