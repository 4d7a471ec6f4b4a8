// Return of an attribute to its default value.
#ifndef ATAT_IATTR_RESETABLEINTERFACE_H
#define ATAT_IATTR_RESETABLEINTERFACE_H

namespace iattr {

class ResetableInterface {
 public:
  // Writes the default value as the default author, through the setter's reset hooks; a hook
  // may refuse by throwing zuerr::Exception.
  virtual void reset() = 0;
  virtual ~ResetableInterface() = default;
};

}  // namespace iattr

#endif
