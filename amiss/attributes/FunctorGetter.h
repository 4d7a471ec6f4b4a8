// Read policy of an attribute whose value a session function computes on every read.
#ifndef AMISS_ATTRIBUTES_FUNCTORGETTER_H
#define AMISS_ATTRIBUTES_FUNCTORGETTER_H

#include <boost/function.hpp>

#include "atat/attributes/Elaboration.h"
#include "atat/ranges/Getter.h"
#include "support/zuerr/Exception.h"

namespace atat {

template <typename T, typename Function = boost::function<T()> >
class FunctorGetter : public Getter<T> {
 public:
  // The function is owned by the policy's creator, which keeps it alive as long as the policy.
  explicit FunctorGetter(const Function* function) noexcept : function(function) {}

  void beforeGet(iattr::AttributeInterface<T>&) override {}

  // Computes the value and stores it as the coerced value (no hooks, dirty flag unchanged).
  // An empty function throws boost::bad_function_call as it stands; a status-carrying failure
  // leaves with the attribute's id and channel added, its code unchanged.
  void get(iattr::AttributeInterface<T>& attribute) override {
    try {
      const T value = (*function)();
      attribute.writeCoerced(value);
    } catch (zuerr::ExceptionBase& e) {
      addAttributeContext(exceptionStatus(e), attribute.getId(), attribute.getChannelName());
      throw;
    }
  }

  const Function* const function;
};

}  // namespace atat

#endif
