// A value that one builder computes and others read (sample clock rate, trigger sources...).
#ifndef MIDT_INTERMEDIATENODE_H
#define MIDT_INTERMEDIATENODE_H

#include <string>

#include "midt/NodeBase.h"
#include "midt/Recruiters.h"
#include "midt/ValueTypes.h"

namespace midt {

template <typename T>
class IntermediateNode : public internal::NodeBase, public CoercedWriterRecruiterInterface<T> {
 public:
  class Container : public virtual iattr::CoercedReaderAccessibleInterface<T>,
                    public virtual iattr::CoercedWriterAccessibleInterface<T> {
   public:
    T readCoerced() override { return value; }
    void writeCoerced(const T& newValue) override {
      written = true;
      value = newValue;
    }
    bool isWritten() const noexcept { return written; }

   private:
    // Value-initialised: a reader that runs before the writer sees 0, {0, 0} or an empty value,
    // never indeterminate memory.
    T value{};
    bool written = false;
  };

  explicit IntermediateNode(const std::string& name) : NodeBase(name) {}

  // Notes that the writer was handed out.
  iattr::CoercedWriterAccessibleInterface<T>* getCoercedWriter() override {
    writerUnclaimed = false;
    return &container;
  }
  iattr::CoercedReaderAccessibleInterface<T>* getCoercedReader() override { return &container; }
  DependencyEnabledInterface* recruitCoercedDependency() override { return this; }

  bool isWritten() const noexcept { return container.isWritten(); }
  bool isWriterUnclaimed() const noexcept { return writerUnclaimed; }

 private:
  Container container;
  bool writerUnclaimed = true;
};

extern template class IntermediateNode<bool>;
extern template class IntermediateNode<int>;
extern template class IntermediateNode<unsigned int>;
extern template class IntermediateNode<unsigned long>;
extern template class IntermediateNode<double>;
extern template class IntermediateNode<std::string>;
extern template class IntermediateNode<std::vector<double> >;
extern template class IntermediateNode<std::vector<std::string> >;
extern template class IntermediateNode<zusdo::ChannelSet>;
extern template class IntermediateNode<zusdo::ClockingTerminal>;
extern template class IntermediateNode<zusdo::Interval>;
extern template class IntermediateNode<zusdo::TriggerType>;
extern template class IntermediateNode<zusdo::TriggerCoupling>;
extern template class IntermediateNode<zusdo::TriggerModifier>;
extern template class IntermediateNode<zusdo::VerticalCoupling>;
extern template class IntermediateNode<boost::optional<zusdo::TriggerSlope> >;
extern template class IntermediateNode<boost::optional<zusdo::TriggerWindowMode> >;
extern template class IntermediateNode<boost::optional<zusdo::DataTriggerTimeQualifier> >;
extern template class IntermediateNode<std::vector<zusdo::SkeilonMode> >;
extern template class IntermediateNode<std::vector<zusdo::ClockingTerminal> >;
extern template class IntermediateNode<std::vector<zusdo::TriggerCoupling> >;

}  // namespace midt

#endif
