// Builders that pass one of several values on: by an index (the trigger channel's range or
// resolution among the channels') or by a flag (the external clock's rate or divisor instead of
// the onboard ones).
#ifndef ZUSDO_BUILDERS_MUXBUILDERS_H
#define ZUSDO_BUILDERS_MUXBUILDERS_H

#include <boost/ptr_container/exception.hpp>
#include <vector>

#include "midt/AccessorVector.h"
#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"
#include "midt/builders/BuilderBase.h"

namespace zusdo {

template <typename T>
class MuxBuilder : public midt::BuilderBase {
 public:
  using Candidates = std::vector<midt::CoercedReaderRecruiterInterface<T>*>;

  // Depends on the index, then the output on the builder, then the builder on each candidate in
  // order; candidate i is the value for index i.
  MuxBuilder(midt::internal::DependencyInterface* root,
             midt::CoercedReaderRecruiterInterface<unsigned int>& index, const Candidates& candidateSources,
             midt::CoercedWriterRecruiterInterface<T>& target)
      : BuilderBase(root, "MuxBuilder"),
        selector(dependencyEnabled, index),
        output(dependencyEnabled, target) {
    for (midt::CoercedReaderRecruiterInterface<T>* source : candidateSources)
      candidates.add(dependencyEnabled, *source);
  }

  // Writes the candidate the index selects, reading no other; an index at or beyond the number
  // of candidates throws boost::bad_index and writes nothing.
  void resolve() override {
    const unsigned int index = selector.read();
    if (index >= candidates.size()) throw boost::bad_index("'at()' out of bounds");
    output.write(candidates[index].read());
  }

 private:
  midt::CoercedReaderAccessor<unsigned int> selector;
  midt::AccessorVector<midt::CoercedReaderAccessor<T> > candidates;
  midt::CoercedWriterAccessor<T> output;
};

template <typename T>
class BooleanMuxBuilder : public midt::BuilderBase {
 public:
  // Depends on the selector, the first and the second value, in this order; then the output on
  // the builder.
  BooleanMuxBuilder(midt::internal::DependencyInterface* root,
                    midt::CoercedReaderRecruiterInterface<bool>& selectorSource,
                    midt::CoercedReaderRecruiterInterface<T>& firstSource,
                    midt::CoercedReaderRecruiterInterface<T>& secondSource,
                    midt::CoercedWriterRecruiterInterface<T>& target)
      : BuilderBase(root, "Boolean Mux Builder"),
        selector(dependencyEnabled, selectorSource),
        first(dependencyEnabled, firstSource),
        second(dependencyEnabled, secondSource),
        output(dependencyEnabled, target) {}

  // The second value when the selector is true, else the first; only that one is read.
  void resolve() override { output.write(selector.read() ? second.read() : first.read()); }

 private:
  midt::CoercedReaderAccessor<bool> selector;
  midt::CoercedReaderAccessor<T> first;
  midt::CoercedReaderAccessor<T> second;
  midt::CoercedWriterAccessor<T> output;
};

}  // namespace zusdo

#endif
