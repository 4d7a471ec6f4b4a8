// Identity of an attribute: id and channel name.
#ifndef ATAT_IATTR_ATTRIBUTEINFOBASEINTERFACE_H
#define ATAT_IATTR_ATTRIBUTEINFOBASEINTERFACE_H

#include <cstdint>

#include "atat/iattr/AuthorshipInfoInterface.h"

namespace iattr {

// The authorship view is a virtual base so that every view of one attribute shares it.
class AttributeInfoBaseInterface : public virtual AuthorshipInfoInterface {
 public:
  // The attribute id in the numbering of the device API.
  virtual std::int32_t getId() const = 0;
  // The channel name; never null, empty for a session-wide attribute.
  virtual const char* getChannelName() const = 0;
};

}  // namespace iattr

#endif
