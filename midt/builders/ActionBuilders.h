// f(input) or f(first, second) without a result: hands coerced values to the hardware.
#ifndef MIDT_BUILDERS_ACTIONBUILDERS_H
#define MIDT_BUILDERS_ACTIONBUILDERS_H

#include <boost/function.hpp>
#include <utility>

#include "midt/CoercedReaderAccessor.h"
#include "midt/builders/BuilderBase.h"

namespace midt {

// Has no output accessor, so its only effect is the call to function, made each time the builder
// resolves.
template <typename T>
class UnaryActionBuilder : public BuilderBase {
 public:
  using Function = boost::function<void(T)>;

  // The input is bound through dependencyEnabled, which the BuilderBase constructor has already
  // set, because base classes are built before members.
  UnaryActionBuilder(internal::DependencyInterface* root, const Function& f,
                     CoercedReaderRecruiterInterface<T>& source)
      : BuilderBase(root, "Unary Action Builder"), function(f), input(dependencyEnabled, source) {}

  // Reads the input; an empty function throws boost::bad_function_call.
  void resolve() override {
    // The input is read before the emptiness check, so an empty function still reads its input
    // first, and a throwing read leaves the function uncalled.
    T value = input.read();
    if (function.empty()) throw boost::bad_function_call();
    // The value is moved into f's by-value parameter.
    function(std::move(value));
  }

 private:
  Function function;
  CoercedReaderAccessor<T> input;
};

// Its inputs are bound in declaration order, first then second, and destroyed in reverse, so
// second's edge goes before first's.
template <typename A, typename B>
class BinaryActionBuilder : public BuilderBase {
 public:
  using Function = boost::function<void(A, B)>;

  BinaryActionBuilder(internal::DependencyInterface* root, const Function& f,
                      CoercedReaderRecruiterInterface<A>& firstSource,
                      CoercedReaderRecruiterInterface<B>& secondSource)
      : BuilderBase(root, "Binary Action Builder"),
        function(f),
        first(dependencyEnabled, firstSource),
        second(dependencyEnabled, secondSource) {}

  // Reads the second input, then the first; an empty function throws boost::bad_function_call.
  void resolve() override {
    // Second is read before first, so a throw from second's read leaves first unread.
    B secondValue = second.read();
    A firstValue = first.read();
    if (function.empty()) throw boost::bad_function_call();
    function(std::move(firstValue), std::move(secondValue));
  }

 private:
  Function function;
  CoercedReaderAccessor<A> first;
  CoercedReaderAccessor<B> second;
};

// These are only declarations, and the instantiations are compiled in GenericBuilders.cpp. A type
// pair not listed here is instantiated wherever it is used.
extern template class UnaryActionBuilder<int>;
extern template class UnaryActionBuilder<unsigned int>;
extern template class UnaryActionBuilder<unsigned long>;
extern template class UnaryActionBuilder<zusdo::CalSignal>;
extern template class BinaryActionBuilder<zusdo::TriggerType, zusdo::TriggerSlope>;
extern template class BinaryActionBuilder<unsigned int, unsigned int>;
extern template class BinaryActionBuilder<unsigned long, unsigned long>;

}  // namespace midt

#endif
