// output = f(input), with a bound function f.
#ifndef MIDT_BUILDERS_UNARYFUNCTIONBUILDER_H
#define MIDT_BUILDERS_UNARYFUNCTIONBUILDER_H

#include <boost/function.hpp>
#include <utility>

#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"
#include "midt/builders/BuilderBase.h"

namespace midt {

template <typename In, typename Out>
class UnaryFunctionBuilder : public BuilderBase {
 public:
  using Function = boost::function<Out(In)>;

  // The function is copied (it may be empty), then the input and the output are bound.
  UnaryFunctionBuilder(internal::DependencyInterface* root, const Function& f,
                       CoercedReaderRecruiterInterface<In>& source,
                       CoercedWriterRecruiterInterface<Out>& target)
      : BuilderBase(root, "Unary Function Builder"),
        function(f),
        input(dependencyEnabled, source),
        output(dependencyEnabled, target) {}

  // Reads the input; an empty function throws boost::bad_function_call and writes nothing.
  void resolve() override {
    In value = input.read();
    if (function.empty()) throw boost::bad_function_call();
    output.write(function(std::move(value)));
  }

 private:
  Function function;
  CoercedReaderAccessor<In> input;
  CoercedWriterAccessor<Out> output;
};

extern template class UnaryFunctionBuilder<double, double>;
extern template class UnaryFunctionBuilder<int, int>;
extern template class UnaryFunctionBuilder<std::vector<double>, std::vector<double> >;
extern template class UnaryFunctionBuilder<bool, bool>;
extern template class UnaryFunctionBuilder<long, long>;
extern template class UnaryFunctionBuilder<unsigned long, unsigned long>;
extern template class UnaryFunctionBuilder<int, double>;
extern template class UnaryFunctionBuilder<unsigned int, int>;
extern template class UnaryFunctionBuilder<zusdo::ClockingTerminal, bool>;
extern template class UnaryFunctionBuilder<std::string, std::string>;

}  // namespace midt

#endif
