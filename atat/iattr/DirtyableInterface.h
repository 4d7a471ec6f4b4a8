// The "changed since the graph last resolved it" flag.
#ifndef ATAT_IATTR_DIRTYABLEINTERFACE_H
#define ATAT_IATTR_DIRTYABLEINTERFACE_H

namespace iattr {

class DirtyableInterface {
 public:
  // Stores the flag; an implementation may propagate a true value (to graph vertices, or to
  // every attribute of a registry).
  virtual void setDirty(bool dirty) = 0;
  // The flag; no side effect.
  virtual bool isDirty() const = 0;
  virtual ~DirtyableInterface() = default;
};

}  // namespace iattr

#endif
