// The parsed-attribute container: the typed records of one import or export, in the order
// they were added, found by key.
#ifndef IMPEXP_JSONATTRIBUTECONTAINER_H
#define IMPEXP_JSONATTRIBUTECONTAINER_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "impexp/AttributeFacade.h"

namespace impexp {

// One record: key, type code, name and a value that is not set until a setter stores one.
template <typename T>
class JSONAttribute : public IviAttributeBaseInterface {
 public:
  JSONAttribute(AttributeKey key, std::int32_t type, std::string name)
      : key_(std::move(key)), type_(type), name_(std::move(name)) {}
  JSONAttribute(const JSONAttribute&) = delete;
  JSONAttribute& operator=(const JSONAttribute&) = delete;

  AttributeKey getKey() const override { return key_; }
  std::string getName() const override { return name_; }
  std::int32_t getType() const override { return type_; }
  // Every record takes part in the import copy, also one whose value was never stored.
  bool isSet() const override { return true; }

  // A value-initialised T while nothing was stored.
  T value() const { return value_ ? *value_ : T{}; }
  bool hasValue() const noexcept { return value_.has_value(); }
  void store(const T& value) { value_ = value; }

 private:
  AttributeKey key_;
  std::optional<T> value_;
  std::int32_t type_;
  std::string name_;
};

using AttributeRecords = std::vector<std::unique_ptr<IviAttributeBaseInterface>>;

class JSONAttributeContainerInterface {
 public:
  virtual ~JSONAttributeContainerInterface() = default;
  // Type code and name of the first record of the key; none: 0xBFFA000C naming the id.
  virtual std::int32_t getType(const AttributeKey& key) = 0;
  virtual std::string getName(const AttributeKey& key) = 0;
  virtual bool contains(const AttributeKey& key) = 0;
  virtual std::uint64_t size() = 0;
  // Index at or beyond size: 0xBFFA916E.
  virtual AttributeKey keyAt(std::uint64_t index) = 0;
  // Appends a record of the code's value type; codes outside the type table add nothing. An
  // equal key is not looked for: its second record is appended and never reached by key.
  virtual void add(const AttributeKey& key, std::int32_t type, const std::string& name) = 0;

  // Typed access to the first record of the key: none gives 0xBFFA000C, a record of another
  // type std::bad_cast.
  virtual void getViAddr(const AttributeKey& key, void** out) = 0;
  virtual void getViBoolean(const AttributeKey& key, std::uint16_t* out) = 0;
  virtual void getViInt32(const AttributeKey& key, std::int32_t* out) = 0;
  virtual void getViInt64(const AttributeKey& key, std::int64_t* out) = 0;
  virtual void getViReal64(const AttributeKey& key, double* out) = 0;
  virtual void getViSession(const AttributeKey& key, std::uint32_t* out) = 0;
  virtual void getViString(const AttributeKey& key, std::string* out) = 0;
  virtual void setViAddr(const AttributeKey& key, void* const* value) = 0;
  virtual void setViBoolean(const AttributeKey& key, const std::uint16_t* value) = 0;
  virtual void setViInt32(const AttributeKey& key, const std::int32_t* value) = 0;
  virtual void setViInt64(const AttributeKey& key, const std::int64_t* value) = 0;
  virtual void setViReal64(const AttributeKey& key, const double* value) = 0;
  virtual void setViSession(const AttributeKey& key, const std::uint32_t* value) = 0;
  virtual void setViString(const AttributeKey& key, const std::string* value) = 0;

  // The typed accessors by value type, for code that is written once for all types.
  template <typename T>
  T get(const AttributeKey& key);
  template <typename T>
  void set(const AttributeKey& key, const T& value);
};

// Over a record sequence that its owner (the operation's entity factory) keeps and frees.
class JSONAttributeContainer : public JSONAttributeContainerInterface {
 public:
  explicit JSONAttributeContainer(AttributeRecords* records) noexcept : records_(records) {}
  JSONAttributeContainer(const JSONAttributeContainer&) = delete;
  JSONAttributeContainer& operator=(const JSONAttributeContainer&) = delete;

  std::int32_t getType(const AttributeKey& key) override;
  std::string getName(const AttributeKey& key) override;
  bool contains(const AttributeKey& key) override;
  std::uint64_t size() override;
  AttributeKey keyAt(std::uint64_t index) override;
  void add(const AttributeKey& key, std::int32_t type, const std::string& name) override;

  void getViAddr(const AttributeKey& key, void** out) override;
  void getViBoolean(const AttributeKey& key, std::uint16_t* out) override;
  void getViInt32(const AttributeKey& key, std::int32_t* out) override;
  void getViInt64(const AttributeKey& key, std::int64_t* out) override;
  void getViReal64(const AttributeKey& key, double* out) override;
  void getViSession(const AttributeKey& key, std::uint32_t* out) override;
  void getViString(const AttributeKey& key, std::string* out) override;
  void setViAddr(const AttributeKey& key, void* const* value) override;
  void setViBoolean(const AttributeKey& key, const std::uint16_t* value) override;
  void setViInt32(const AttributeKey& key, const std::int32_t* value) override;
  void setViInt64(const AttributeKey& key, const std::int64_t* value) override;
  void setViReal64(const AttributeKey& key, const double* value) override;
  void setViSession(const AttributeKey& key, const std::uint32_t* value) override;
  void setViString(const AttributeKey& key, const std::string* value) override;

 private:
  IviAttributeBaseInterface& find(const AttributeKey& key);
  template <typename T>
  JSONAttribute<T>& record(const AttributeKey& key);

  AttributeRecords* records_;
};

template <>
inline void* JSONAttributeContainerInterface::get<void*>(const AttributeKey& key) {
  void* v = nullptr;
  getViAddr(key, &v);
  return v;
}
template <>
inline std::uint16_t JSONAttributeContainerInterface::get<std::uint16_t>(const AttributeKey& key) {
  std::uint16_t v = 0;
  getViBoolean(key, &v);
  return v;
}
template <>
inline std::int32_t JSONAttributeContainerInterface::get<std::int32_t>(const AttributeKey& key) {
  std::int32_t v = 0;
  getViInt32(key, &v);
  return v;
}
template <>
inline std::int64_t JSONAttributeContainerInterface::get<std::int64_t>(const AttributeKey& key) {
  std::int64_t v = 0;
  getViInt64(key, &v);
  return v;
}
template <>
inline double JSONAttributeContainerInterface::get<double>(const AttributeKey& key) {
  double v = 0;
  getViReal64(key, &v);
  return v;
}
template <>
inline std::uint32_t JSONAttributeContainerInterface::get<std::uint32_t>(const AttributeKey& key) {
  std::uint32_t v = 0;
  getViSession(key, &v);
  return v;
}
template <>
inline std::string JSONAttributeContainerInterface::get<std::string>(const AttributeKey& key) {
  std::string v;
  getViString(key, &v);
  return v;
}
template <>
inline void JSONAttributeContainerInterface::set<void*>(const AttributeKey& key, void* const& value) {
  setViAddr(key, &value);
}
template <>
inline void JSONAttributeContainerInterface::set<std::uint16_t>(const AttributeKey& key,
                                                                const std::uint16_t& value) {
  setViBoolean(key, &value);
}
template <>
inline void JSONAttributeContainerInterface::set<std::int32_t>(const AttributeKey& key,
                                                               const std::int32_t& value) {
  setViInt32(key, &value);
}
template <>
inline void JSONAttributeContainerInterface::set<std::int64_t>(const AttributeKey& key,
                                                               const std::int64_t& value) {
  setViInt64(key, &value);
}
template <>
inline void JSONAttributeContainerInterface::set<double>(const AttributeKey& key, const double& value) {
  setViReal64(key, &value);
}
template <>
inline void JSONAttributeContainerInterface::set<std::uint32_t>(const AttributeKey& key,
                                                                const std::uint32_t& value) {
  setViSession(key, &value);
}
template <>
inline void JSONAttributeContainerInterface::set<std::string>(const AttributeKey& key,
                                                              const std::string& value) {
  setViString(key, &value);
}

}  // namespace impexp

#endif
