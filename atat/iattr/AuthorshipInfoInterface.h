// Who wrote an attribute's desired value last.
#ifndef ATAT_IATTR_AUTHORSHIPINFOINTERFACE_H
#define ATAT_IATTR_AUTHORSHIPINFOINTERFACE_H

namespace iattr {

class AuthorshipInfoInterface {
 public:
  // True when the desired value was last written by a rule of the session (internal write).
  virtual bool isInternallySet() const = 0;
  // True when the desired value was last written by the user's set.
  virtual bool isUserSet() const = 0;
  virtual ~AuthorshipInfoInterface() = default;
};

}  // namespace iattr

#endif
