// Every view of one typed attribute. All bases are virtual, so one attribute object holds
// one copy of each view however it is reached.
#ifndef ATAT_IATTR_ATTRIBUTEINTERFACE_H
#define ATAT_IATTR_ATTRIBUTEINTERFACE_H

#include "atat/iattr/APIAttribute.h"
#include "atat/iattr/AccessibleInterfaces.h"

namespace iattr {

template <typename T>
class AttributeInterface : public virtual APIAttribute<T>,
                           public virtual AttributeAccessibleInterface<T>,
                           public virtual CoercedReaderAccessibleInterface<T>,
                           public virtual CoercedWriterAccessibleInterface<T>,
                           public virtual DesiredWriterAccessibleInterface<T>,
                           public virtual DefaultInfoInterface<T> {};

}  // namespace iattr

#endif
