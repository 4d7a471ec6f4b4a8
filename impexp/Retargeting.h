// Rewriting the device names inside imported string values (routing terminals such as
// "/Dev1/PFI0", channel lists such as "Dev1/0,Dev1/1") from the devices a document names to
// those of the importing session.
#ifndef IMPEXP_RETARGETING_H
#define IMPEXP_RETARGETING_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace impexp {

// Text operations of the retargeters. White space is HT, LF, VT, FF, CR and space.
// Pieces between commas, empty pieces dropped, pieces not trimmed.
std::vector<std::string> splitList(const std::string& text);
std::string trimLeft(std::string text);
std::string trimRight(std::string text);
// Exactly one "/".
bool isFullyQualifiedChannel(const std::string& text);
// At least one piece, every piece fully qualified, all with the device of the first (caseless).
bool isSingleDeviceChannelList(const std::string& text);
// The trimmed text before its first "/", or "".
std::string getDeviceName(const std::string& text);
// 0: not a terminal ("/" first, a second "/", more than 3 characters); 2: "/dev/Engine…/…";
// 1: any other terminal.
int classifyTerminal(const std::string& text);

// Orders names as the device names of a session compare: without regard to case.
struct CaselessLess {
  bool operator()(const std::string& a, const std::string& b) const noexcept;
};

template <typename T>
class AttributeValueRetargeterInterface {
 public:
  virtual ~AttributeValueRetargeterInterface() = default;
  // The value rewritten from the stored names to the importing names, pair i being
  // (storedNames[i], importingNames[i]); names without a partner are not paired.
  virtual T retarget(const std::vector<std::string>& storedNames, const std::vector<std::string>& importingNames,
                     const std::string& channel, const T& value) const = 0;
};

using StringRetargeter = AttributeValueRetargeterInterface<std::string>;

template <typename T>
class NullAttributeValueRetargeter : public AttributeValueRetargeterInterface<T> {
 public:
  T retarget(const std::vector<std::string>&, const std::vector<std::string>&, const std::string&,
             const T& value) const override {
    return value;
  }
};

// Device names inside terminal names, and, when it accepts channel lists, inside lists of one
// device's channels.
class FullyQualifiedAttributeValueRetargeter : public StringRetargeter {
 public:
  explicit FullyQualifiedAttributeValueRetargeter(bool acceptsChannelLists) noexcept
      : acceptsChannelLists_(acceptsChannelLists) {}
  FullyQualifiedAttributeValueRetargeter(const FullyQualifiedAttributeValueRetargeter&) = delete;
  FullyQualifiedAttributeValueRetargeter& operator=(const FullyQualifiedAttributeValueRetargeter&) = delete;

  std::string retarget(const std::vector<std::string>& storedNames, const std::vector<std::string>& importingNames,
                       const std::string& channel, const std::string& value) const override;

 private:
  bool acceptsChannelLists_;
};

// The retargeters of a session by attribute id; ids without one get the null retargeter.
class AttributeValueRetargeterMap {
 public:
  AttributeValueRetargeterMap() = default;
  AttributeValueRetargeterMap(const AttributeValueRetargeterMap&) = delete;
  AttributeValueRetargeterMap& operator=(const AttributeValueRetargeterMap&) = delete;
  virtual ~AttributeValueRetargeterMap() = default;

  // The first registration of an id stays.
  virtual void addValueRetargeter(std::uint32_t id, std::shared_ptr<const StringRetargeter> retargeter);
  virtual const StringRetargeter& getValueRetargeter(std::uint32_t id) const;

 private:
  std::map<std::uint32_t, std::shared_ptr<const StringRetargeter>> retargeters_;
  NullAttributeValueRetargeter<std::string> null_;
};

// The name pairs of one import. Pairs come only from two non-empty channel lists; the sessions
// of this library carry none, so both maps stay empty and the retargeters get the alias lists.
class RetargetingMaps {
 public:
  RetargetingMaps(const std::string& storedChannels, const std::string& importingChannels,
                  const std::vector<std::string>& storedAliases, const std::vector<std::string>& importingAliases);

  // Refills both lists from the device map when it has pairs; leaves them otherwise.
  void getDeviceNamePairs(std::vector<std::string>& stored, std::vector<std::string>& importing) const;
  std::map<std::string, std::string> getChannelMap() const { return channelMap_; }

 private:
  std::map<std::string, std::string> channelMap_;
  std::map<std::string, std::string, CaselessLess> deviceMap_;
};

}  // namespace impexp

#endif
