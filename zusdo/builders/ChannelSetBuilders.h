// Builders that gather one flag per channel ("Channel Enabled", the channels chosen for a fetch)
// into a channel mask, a channel count, or the text of the "Enabled Channels" attribute.
#ifndef ZUSDO_BUILDERS_CHANNELSETBUILDERS_H
#define ZUSDO_BUILDERS_CHANNELSETBUILDERS_H

#include <string>
#include <vector>

#include "midt/AccessorVector.h"
#include "midt/AttributeAccessors.h"
#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"
#include "midt/builders/BuilderBase.h"
#include "zusdo/types/ExpertValueTypes.h"

namespace zusdo {

// One flag per channel, in channel order: input i belongs to channel i.
using ChannelFlags = std::vector<midt::CoercedReaderRecruiterInterface<bool>*>;

class EnabledChannelMask : public midt::BuilderBase {
 public:
  // The output depends on the builder, then the builder on each flag in order.
  EnabledChannelMask(midt::internal::DependencyInterface* root, const ChannelFlags& flags,
                     midt::CoercedWriterRecruiterInterface<ChannelSet>& target);

  // Bit i for each flag i that is true; a true flag at position 32 or beyond throws
  // std::out_of_range ("bitset::set") and writes nothing.
  void resolve() override;

 private:
  midt::AccessorVector<midt::CoercedReaderAccessor<bool> > inputs;
  midt::CoercedWriterAccessor<ChannelSet> output;
};

class NumberOfEnabledChannels : public midt::BuilderBase {
 public:
  NumberOfEnabledChannels(midt::internal::DependencyInterface* root, const ChannelFlags& flags,
                          midt::CoercedWriterRecruiterInterface<unsigned int>& target);

  // The number of flags that are true.
  void resolve() override;

 private:
  midt::AccessorVector<midt::CoercedReaderAccessor<bool> > inputs;
  midt::CoercedWriterAccessor<unsigned int> output;
};

class EnabledChannelsBuilder : public midt::BuilderBase {
 public:
  // Depends on the mask; the attribute's coerced value depends on the builder, and the builder
  // on the attribute's desired value.
  EnabledChannelsBuilder(midt::internal::DependencyInterface* root,
                         midt::CoercedReaderRecruiterInterface<ChannelSet>& mask,
                         midt::CoercedWriterAttributeRecruiterInterface<std::string>& enabledChannels);

  // The indices of the set channels, ascending, comma-separated without blanks ("0,2"); the
  // empty text for no channel. Written as the attribute's coerced value.
  void resolve() override;

  static std::string channelListText(ChannelSet channels);

 private:
  midt::CoercedReaderAccessor<ChannelSet> input;
  midt::AttributeCoercedWriterAccessor<std::string> output;
};

}  // namespace zusdo

#endif
