// The faces through which an accessor finds what it binds to: the vertex that orders its
// builder against a value, and the interface through which it reads or writes that value.
// Every pointer a recruiter returns stays valid for the recruiter's lifetime and is not owned
// by the caller. All bases are virtual: an object implementing several faces carries each once.
#ifndef MIDT_RECRUITERS_H
#define MIDT_RECRUITERS_H

#include "atat/iattr/AccessibleInterfaces.h"
#include "atat/iattr/AttributeInterface.h"

namespace midt {

class DependencyEnabledInterface;

class CoercedDependencyRecruiterInterface {
 public:
  // The vertex that holds the coerced value (a node itself, an attribute's Coerced vertex).
  virtual DependencyEnabledInterface* recruitCoercedDependency() = 0;
  virtual ~CoercedDependencyRecruiterInterface() = default;
};

class DesiredDependencyRecruiterInterface {
 public:
  // An attribute's Desired vertex.
  virtual DependencyEnabledInterface* recruitDesiredDependency() = 0;
  virtual ~DesiredDependencyRecruiterInterface() = default;
};

template <typename T>
class CoercedReaderRecruiterInterface : public virtual CoercedDependencyRecruiterInterface {
 public:
  // Reading the value; changes nothing.
  virtual iattr::CoercedReaderAccessibleInterface<T>* getCoercedReader() = 0;
};

template <typename T>
class CoercedWriterRecruiterInterface : public virtual CoercedReaderRecruiterInterface<T> {
 public:
  // Writing the value; notes that the writer was handed out.
  virtual iattr::CoercedWriterAccessibleInterface<T>* getCoercedWriter() = 0;
};

template <typename T>
class DesiredReaderRecruiterInterface : public virtual DesiredDependencyRecruiterInterface {
 public:
  virtual iattr::DesiredReaderAccessibleInterface<T>* getDesiredReader() = 0;
};

template <typename T>
class DesiredWriterRecruiterInterface : public virtual DesiredDependencyRecruiterInterface {
 public:
  virtual iattr::DesiredWriterAccessibleInterface<T>* getDesiredWriter() = 0;
};

template <typename T>
class ErrorInfoAttributeRecruiterInterface {
 public:
  // The attribute itself, to name it in error reports and reach its other faces.
  virtual iattr::AttributeInterface<T>* recruitAttribute() = 0;
  virtual ~ErrorInfoAttributeRecruiterInterface() = default;
};

template <typename T>
class DesiredReaderAttributeRecruiterInterface : public virtual ErrorInfoAttributeRecruiterInterface<T>,
                                                 public virtual DesiredReaderRecruiterInterface<T> {};

template <typename T>
class CoercedReaderAttributeRecruiterInterface : public virtual ErrorInfoAttributeRecruiterInterface<T>,
                                                 public virtual CoercedReaderRecruiterInterface<T>,
                                                 public virtual DesiredReaderAttributeRecruiterInterface<T> {
};

template <typename T>
class CoercedWriterAttributeRecruiterInterface : public virtual ErrorInfoAttributeRecruiterInterface<T>,
                                                 public virtual CoercedWriterRecruiterInterface<T>,
                                                 public virtual DesiredReaderAttributeRecruiterInterface<T> {
};

template <typename T>
class DesiredWriterAttributeRecruiterInterface : public virtual ErrorInfoAttributeRecruiterInterface<T>,
                                                 public virtual DesiredWriterRecruiterInterface<T> {};

}  // namespace midt

#endif
