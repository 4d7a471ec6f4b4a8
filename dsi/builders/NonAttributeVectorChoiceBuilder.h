// Passes a text node on when a list of allowed texts holds it, ignoring letter case: the
// trigger source among the sources the device offers. The text goes on with its own letter
// case. An empty list allows every text.
#ifndef DSI_BUILDERS_NONATTRIBUTEVECTORCHOICEBUILDER_H
#define DSI_BUILDERS_NONATTRIBUTEVECTORCHOICEBUILDER_H

#include <string>
#include <type_traits>
#include <vector>

#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"
#include "midt/builders/BuilderBase.h"
#include "support/utf8/CompareCaseless.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "zusdo/builders/utilities.h"

namespace dsi {

template <typename T>
class NonAttributeVectorChoiceBuilder : public midt::BuilderBase {
  static_assert(std::is_same<T, std::string>::value, "a choice among texts");

 public:
  NonAttributeVectorChoiceBuilder(midt::internal::DependencyInterface* root,
                                  midt::CoercedReaderRecruiterInterface<T>& input,
                                  midt::CoercedReaderRecruiterInterface<std::vector<T> >& allowedValues,
                                  midt::CoercedWriterRecruiterInterface<T>& target)
      : BuilderBase(root, "NonAttributeVectorChoiceBuilder"),
        requested(dependencyEnabled, input),
        allowed(dependencyEnabled, allowedValues),
        output(dependencyEnabled, target) {}

  // A text the list lacks is refused with 0xBFFA0010, the text and the list; nothing is written.
  void resolve() override {
    const std::vector<T> values = allowed.read();
    const T text = requested.read();
    if (values.empty()) {
      output.write(text);
      return;
    }
    for (const T& value : values) {
      if (utf8_compareCaseless(value.data(), value.data() + value.size(), text.data(),
                               text.data() + text.size()) == 0) {
        output.write(text);
        return;
      }
    }
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"},
                                               zusdo::kErrorInvalidValueConstant};
    zuerr::Exception failure;
    zuerr::JsonCursor cursor{};
    if (zusdo::beginRuleElaboration(failure.status, zusdo::kErrorInvalidValue, site, cursor)) {
      zuerr::addElaborationStringItem(cursor, "kUsageTypeInvalidValue", text.c_str());
      zusdo::addElaborationStringListItem(cursor, "kUsageTypeValidValues", values);
    }
    throw failure;
  }

 private:
  midt::CoercedReaderAccessor<T> requested;
  midt::CoercedReaderAccessor<std::vector<T> > allowed;
  midt::CoercedWriterAccessor<T> output;
};

}  // namespace dsi

#endif
