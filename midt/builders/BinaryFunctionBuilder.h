// output = f(first, second), with a bound function f.
#ifndef MIDT_BUILDERS_BINARYFUNCTIONBUILDER_H
#define MIDT_BUILDERS_BINARYFUNCTIONBUILDER_H

#include <boost/function.hpp>
#include <utility>

#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"
#include "midt/builders/BuilderBase.h"

namespace midt {

// A is the first input, B the second and R the written result. Each of them must match the type of
// its recruiter.
template <typename A, typename B, typename R>
class BinaryFunctionBuilder : public BuilderBase {
 public:
  using Function = boost::function<R(A, B)>;

  // The three accessors bind to the builder's vertex in declaration order: first, second, then
  // output.
  BinaryFunctionBuilder(internal::DependencyInterface* root, const Function& f,
                        CoercedReaderRecruiterInterface<A>& firstSource,
                        CoercedReaderRecruiterInterface<B>& secondSource,
                        CoercedWriterRecruiterInterface<R>& target)
      : BuilderBase(root, "Binary Function Builder"),
        function(f),
        first(dependencyEnabled, firstSource),
        second(dependencyEnabled, secondSource),
        output(dependencyEnabled, target) {}

  // Reads the second input, then the first; an empty function throws boost::bad_function_call.
  void resolve() override {
    // Both inputs are read before the function is checked, so an empty function writes nothing to
    // output.
    B secondValue = second.read();
    A firstValue = first.read();
    if (function.empty()) throw boost::bad_function_call();
    // Output is written only after f returns, so a throwing f leaves the target unwritten.
    output.write(function(std::move(firstValue), std::move(secondValue)));
  }

 private:
  Function function;
  CoercedReaderAccessor<A> first;
  CoercedReaderAccessor<B> second;
  CoercedWriterAccessor<R> output;
};

// Takes two doubles to an Interval and matches the one definition in GenericBuilders.cpp.
extern template class BinaryFunctionBuilder<double, double, zusdo::Interval>;

}  // namespace midt

#endif
