// The narrow views of a value through which the graph's accessors read and write attributes
// and node values.
#ifndef ATAT_IATTR_ACCESSIBLEINTERFACES_H
#define ATAT_IATTR_ACCESSIBLEINTERFACES_H

#include "atat/iattr/AuthorshipInfoInterface.h"

namespace iattr {

template <typename T>
class AttributeInterface;

template <typename T>
class AttributeAccessibleInterface {
 public:
  // The whole attribute behind this view.
  virtual AttributeInterface<T>& getAttributeInterface() = 0;
  virtual ~AttributeAccessibleInterface() = default;
};

template <typename T>
class CoercedReaderAccessibleInterface {
 public:
  // The coerced value (a copy); no policy runs.
  virtual T readCoerced() = 0;
  virtual ~CoercedReaderAccessibleInterface() = default;
};

template <typename T>
class CoercedWriterAccessibleInterface {
 public:
  // Stores the coerced value only: no hook, no coercion, author and dirty flag untouched.
  virtual void writeCoerced(const T& value) = 0;
  virtual ~CoercedWriterAccessibleInterface() = default;
};

template <typename T>
class DesiredReaderAccessibleInterface {
 public:
  // The desired value (a copy); no policy runs.
  virtual T readDesired() = 0;
  virtual ~DesiredReaderAccessibleInterface() = default;
};

// Carries the authorship view so that a rule holding only this view can ask who wrote last.
template <typename T>
class DesiredWriterAccessibleInterface : public DesiredReaderAccessibleInterface<T>,
                                         public virtual AuthorshipInfoInterface {
 public:
  // Writes the desired value as a rule of the session (internal author) without setter hooks;
  // a range failure passes on and the write is undone.
  virtual void writeDesired(const T& value) = 0;
};

template <typename T>
class DefaultInfoInterface {
 public:
  // The default value given at construction.
  virtual T getDefault() = 0;
  virtual ~DefaultInfoInterface() = default;
};

}  // namespace iattr

#endif
