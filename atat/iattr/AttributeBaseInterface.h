// The untyped view of an attribute: what the registry stores.
#ifndef ATAT_IATTR_ATTRIBUTEBASEINTERFACE_H
#define ATAT_IATTR_ATTRIBUTEBASEINTERFACE_H

#include "atat/iattr/AttributeInfoBaseInterface.h"
#include "atat/iattr/DirtyableInterface.h"
#include "atat/iattr/ResetableInterface.h"

namespace iattr {

class AttributeBaseInterface : public AttributeInfoBaseInterface,
                               public DirtyableInterface,
                               public ResetableInterface {};

}  // namespace iattr

#endif
