// One attribute instance behind one interface, whatever holds it: the live session, a parsed
// document record, or a facade over such a record.
#ifndef IMPEXP_ATTRIBUTEFACADE_H
#define IMPEXP_ATTRIBUTEFACADE_H

#include <cstdint>
#include <memory>
#include <string>

namespace impexp {

// An attribute instance: its id and its channel (repeated-capability instance) name, empty for
// an attribute that is not channel-based. Channels compare byte for byte.
struct AttributeKey {
  std::uint32_t id;
  std::string channel;

  bool operator==(const AttributeKey& other) const noexcept {
    return id == other.id && channel == other.channel;
  }
  bool operator!=(const AttributeKey& other) const noexcept { return !(*this == other); }
};

// The engine's type codes and the value type each stands for.
enum AttributeType : std::int32_t {
  kTypeViInt32 = 1,    // std::int32_t
  kTypeViInt64 = 2,    // std::int64_t
  kTypeViReal64 = 4,   // double
  kTypeViString = 5,   // std::string
  kTypeViAddr = 10,    // void*
  kTypeViSession = 11, // std::uint32_t
  kTypeViBoolean = 13, // std::uint16_t
};

class IviAttributeBaseInterface {
 public:
  virtual ~IviAttributeBaseInterface() = default;
  virtual AttributeKey getKey() const = 0;
  virtual std::string getName() const = 0;
  // The type code of the table above.
  virtual std::int32_t getType() const = 0;
  // Whether the value takes part in a copy.
  virtual bool isSet() const = 0;
};

// The typed view; a facade is used through it after a cast chosen by its type code.
template <typename T>
class IviAttributeInterface : public IviAttributeBaseInterface {
 public:
  virtual T getValue() const = 0;
  virtual void setValue(const T& value) = 0;
};

using AttributePtr = std::shared_ptr<IviAttributeBaseInterface>;

class AttributeFacadeFactoryInterface {
 public:
  virtual ~AttributeFacadeFactoryInterface() = default;
  // The facade of the key, typed by the attribute's type code. What an unknown code gives is
  // the implementation's.
  virtual AttributePtr createFacade(const AttributeKey& key) = 0;
};

// Calls f.template operator()<T>() with the value type of a type code; false for other codes.
template <typename F>
bool visitAttributeType(std::int32_t type, F&& f) {
  switch (type) {
    case kTypeViInt32: f(static_cast<std::int32_t*>(nullptr)); return true;
    case kTypeViInt64: f(static_cast<std::int64_t*>(nullptr)); return true;
    case kTypeViReal64: f(static_cast<double*>(nullptr)); return true;
    case kTypeViString: f(static_cast<std::string*>(nullptr)); return true;
    case kTypeViAddr: f(static_cast<void**>(nullptr)); return true;
    case kTypeViSession: f(static_cast<std::uint32_t*>(nullptr)); return true;
    case kTypeViBoolean: f(static_cast<std::uint16_t*>(nullptr)); return true;
    default: return false;
  }
}

}  // namespace impexp

#endif
