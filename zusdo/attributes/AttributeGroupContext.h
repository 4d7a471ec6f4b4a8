// The head of every attribute group: where its attributes register, which policies they take
// and which channel they belong to.
#ifndef ZUSDO_ATTRIBUTES_ATTRIBUTEGROUPCONTEXT_H
#define ZUSDO_ATTRIBUTES_ATTRIBUTEGROUPCONTEXT_H

#include "atat/attributes/AttributeRegistry.h"

namespace zusdo {

struct SessionAccessPolicies;

// None of the fields is owned.
struct AttributeGroupContext {
  atat::AttributeRegistry* registry = nullptr;
  SessionAccessPolicies* policies = nullptr;
  const char* channelName = nullptr;  // null: session-wide attributes
};

}  // namespace zusdo

#endif
