// Attribute access over lists of channels or streams: a channel-based attribute is read, set or
// checked once per channel of the list, an attribute of the repeated capability "P2PStreams" once
// per stream, any other attribute once with the caller's string. A read over several items must
// find one value on all of them.
#include <cstdint>
#include <cstring>

#include "support/iviengine/IviEngine.h"
#include "support/zuhtl/BasicString.h"
#include "support/zuhtl/Vector.h"
#include "wavexCommon/DriverConstants.h"
#include "wavexCommon/RepCapParser/tRepCapParser.h"
#include "wavexCommon/StatusMerge.h"
#include "wavexCommon/cwavexBasicImpl.h"
#include "wavexSDI/AttributeCallbacks.h"
#include "wavexSDI/utilities/StatusConversion.h"
#include "zuslid/ChannelNameFromIndexGetter.h"

namespace wavexcommon {

namespace {

using zuivi::ViAttr;
using zuivi::ViConstString;
using zuivi::ViInt32;
using zuivi::ViSession;
using zuivi::ViStatus;

using wavexsdi::kErrorValuesDiffer;
constexpr ViStatus kErrorNotInt32 = static_cast<ViStatus>(0xBFFA0015u);
constexpr char kStreamsName[] = "P2PStreams";

constexpr ViInt32 kElaborationNullBuffer = 3092;
constexpr ViInt32 kElaborationNullIndexList = 3222;
constexpr ViInt32 kElaborationNegativeBufferSize = 3223;

// Runs op once per item of the channel string: per channel of a channel-based attribute, per
// stream of a "P2PStreams" attribute, else once with the string itself. The first error ends the
// run; otherwise the first warning (that of the flags query included) is the result.
template <class Op>
ViStatus forEachItem(cwavexBase& object, ViSession vi, ViConstString channel, ViAttr id, Op op) noexcept {
  FirstWarning result;
  ViInt32 flags = 0;
  if (result.failed(zuivi::Ivi_GetAttributeFlags(vi, id, &flags))) return result.result();
  ViConstString repCap = nullptr;
  if (result.failed(zuivi::Ivi_GetAttributeRepCapName(vi, id, &repCap))) return result.result();

  tRepCapParser* parser = nullptr;
  ViStatus parserStatus = 0;
  if ((flags & zuivi::kValMultiChannel) != 0) {
    parser = object.getChannelParser(&parserStatus);
  } else if (repCap != nullptr && std::strcmp(repCap, kStreamsName) == 0) {
    parser = object.getP2PStreamParser(&parserStatus);
  } else {
    result.failed(op(channel));
    return result.result();
  }
  if (parser == nullptr) return recordStatus(vi, parserStatus < 0 ? parserStatus : kErrorInternal);
  if (result.failed(parser->parse(channel))) return result.result();
  // Shared, not copied: an operation that parses another list leaves these names in place.
  zuerr::Status namesStatus;
  const auto names = parser->selectedNames(&namesStatus);
  if (namesStatus.code < 0) return wavexsdi::convertStatusToIviStatus(vi, &namesStatus);
  for (const zuhtl::String& name : *names) {
    if (result.failed(op(name.c_str()))) break;
  }
  return result.result();
}

// Hands the value to the engine's set or check function once per item.
template <class T, class EngineFunction>
ViStatus writeItems(cwavexBase& object, ViSession vi, ViConstString channel, ViAttr id, T value,
                    EngineFunction function) noexcept {
  return forEachItem(object, vi, channel, id, [&](ViConstString item) {
    return function(vi, item, id, zuivi::kValDirectUserCall, value);
  });
}

template <class T>
bool sameValue(T a, T b) noexcept {
  return a == b;
}

// Reads every item; each value after the first must equal the one before (0xBFFA4028, recorded,
// with the differing value in the output).
template <class T, class Read>
ViStatus readItems(cwavexBase& object, ViSession vi, ViConstString channel, ViAttr id, T* value,
                   Read read) noexcept {
  if (value == nullptr) return recordParameterError(vi, 4, 0);
  bool first = true;
  T previous{};
  return forEachItem(object, vi, channel, id, [&](ViConstString item) -> ViStatus {
    T current{};
    const ViStatus status = read(item, &current);
    if (status < 0) return status;
    *value = current;
    if (!first && !sameValue(current, previous)) return recordStatus(vi, kErrorValuesDiffer);
    first = false;
    previous = current;
    return status;
  });
}

// String reads fill the caller's buffer per item; values are compared whole (a value that only
// extends the one before is a different value). No comparison without a buffer.
template <class Read>
ViStatus readStringItems(cwavexBase& object, ViSession vi, ViConstString channel, ViAttr id,
                         ViInt32 bufferSize, zuivi::ViChar* buffer, Read read) noexcept {
  const bool compare = bufferSize > 0 && buffer != nullptr;
  bool first = true;
  zuhtl::String previous;
  return forEachItem(object, vi, channel, id, [&](ViConstString item) -> ViStatus {
    const ViStatus status = read(item, bufferSize, buffer);
    if (status < 0 || !compare) return status;
    if (!first && std::strcmp(previous.c_str(), buffer) != 0) return recordStatus(vi, kErrorValuesDiffer);
    first = false;
    zuerr::Status copy;
    previous.assign(buffer, &copy);
    if (copy.code < 0) return recordStatus(vi, copy.code);
    return status;
  });
}

// How a read with an option word treats the word: honoured only for an attribute whose write
// callback is the driver's own (the one forwarding to the device); otherwise 0 and 1 read through
// the engine and a larger word is refused.
enum class Honour { kYes, kNo, kRefused };

Honour honourRule(bool driverCallback, std::uint32_t options) noexcept {
  if (driverCallback) return Honour::kYes;
  return options > 1 ? Honour::kRefused : Honour::kNo;
}

// The write callback of the attribute for the type; the engine's error when there is none to ask.
ViStatus writeCallbackOf(ViSession vi, ViAttr id, ViInt32 type, zuivi::ViAddr* callback) noexcept {
  *callback = nullptr;
  return zuivi::Ivi_GetAttrCallback(vi, id, type, zuivi::kWriteCallback, callback);
}

template <class Callback>
bool isCallback(zuivi::ViAddr found, Callback callback) noexcept {
  return found != nullptr && found == reinterpret_cast<zuivi::ViAddr>(callback);
}

// The option word a read hands on: the caller's when the attribute's write callback of the type
// is the driver's own (any write callback for strings, driverCallback null), or when the
// attribute is written to the device through a writer of its own (alsoOwn); otherwise 0, and a
// word above 1 is refused with 0xBFFA0010 (not recorded). An error of the callback query comes
// back.
ViStatus optionWord(ViSession vi, ViAttr id, ViInt32 type, zuivi::ViAddr driverCallback,
                    std::uint32_t options, ViInt32* word, bool alsoOwn = false) noexcept {
  zuivi::ViAddr callback = nullptr;
  const ViStatus query = writeCallbackOf(vi, id, type, &callback);
  if (query < 0) return query;
  const bool own = alsoOwn || (driverCallback == nullptr ? callback != nullptr : callback == driverCallback);
  const Honour honour = honourRule(own, options);
  if (honour == Honour::kRefused) return zuivi::kErrorInvalidValue;
  *word = static_cast<ViInt32>(honour == Honour::kYes ? options : 0);
  return 0;
}

// The minimum sample rate and the time per record reset each other before the driver's own
// write stores them in the device: their desired and default values are the device's, read
// without verifying the session (which a setting elsewhere may stop).
bool isWrittenExclusively(ViAttr id) noexcept { return id == 1150009 || id == 1250007; }

}  // namespace

// Set and check operations.

cwavexBase::ViStatus cwavexBasicImpl::setAttributeViInt32(ViSession vi, ViConstString channel, ViAttr id,
                                                          ViInt32 value) {
  return writeItems(*this, vi, channel, id, value, &zuivi::Ivi_SetAttributeViInt32);
}

cwavexBase::ViStatus cwavexBasicImpl::checkAttributeViInt32(ViSession vi, ViConstString channel, ViAttr id,
                                                            ViInt32 value) {
  return writeItems(*this, vi, channel, id, value, &zuivi::Ivi_CheckAttributeViInt32);
}

cwavexBase::ViStatus cwavexBasicImpl::setAttributeViInt64(ViSession vi, ViConstString channel, ViAttr id,
                                                          ViInt64 value) {
  return writeItems(*this, vi, channel, id, value, &zuivi::Ivi_SetAttributeViInt64);
}

cwavexBase::ViStatus cwavexBasicImpl::checkAttributeViInt64(ViSession vi, ViConstString channel, ViAttr id,
                                                            ViInt64 value) {
  return writeItems(*this, vi, channel, id, value, &zuivi::Ivi_CheckAttributeViInt64);
}

cwavexBase::ViStatus cwavexBasicImpl::setAttributeViReal64(ViSession vi, ViConstString channel, ViAttr id,
                                                           ViReal64 value) {
  return writeItems(*this, vi, channel, id, value, &zuivi::Ivi_SetAttributeViReal64);
}

cwavexBase::ViStatus cwavexBasicImpl::checkAttributeViReal64(ViSession vi, ViConstString channel, ViAttr id,
                                                             ViReal64 value) {
  return writeItems(*this, vi, channel, id, value, &zuivi::Ivi_CheckAttributeViReal64);
}

cwavexBase::ViStatus cwavexBasicImpl::setAttributeViString(ViSession vi, ViConstString channel, ViAttr id,
                                                           ViConstString value) {
  return writeItems(*this, vi, channel, id, value, &zuivi::Ivi_SetAttributeViString);
}

cwavexBase::ViStatus cwavexBasicImpl::checkAttributeViString(ViSession vi, ViConstString channel, ViAttr id,
                                                             ViConstString value) {
  return writeItems(*this, vi, channel, id, value, &zuivi::Ivi_CheckAttributeViString);
}

cwavexBase::ViStatus cwavexBasicImpl::setAttributeViSession(ViSession vi, ViConstString channel, ViAttr id,
                                                            ViSession value) {
  return writeItems(*this, vi, channel, id, value, &zuivi::Ivi_SetAttributeViSession);
}

cwavexBase::ViStatus cwavexBasicImpl::checkAttributeViSession(ViSession vi, ViConstString channel, ViAttr id,
                                                              ViSession value) {
  return writeItems(*this, vi, channel, id, value, &zuivi::Ivi_CheckAttributeViSession);
}

cwavexBase::ViStatus cwavexBasicImpl::setAttributeViBoolean(ViSession vi, ViConstString channel, ViAttr id,
                                                            ViBoolean value) {
  return writeItems(*this, vi, channel, id, value, &zuivi::Ivi_SetAttributeViBoolean);
}

cwavexBase::ViStatus cwavexBasicImpl::checkAttributeViBoolean(ViSession vi, ViConstString channel, ViAttr id,
                                                              ViBoolean value) {
  return writeItems(*this, vi, channel, id, value, &zuivi::Ivi_CheckAttributeViBoolean);
}

// Reads through the engine (option word 0).

cwavexBase::ViStatus cwavexBasicImpl::getAttributeViInt32(ViSession vi, ViConstString channel, ViAttr id,
                                                          ViInt32* value) {
  return readItems(*this, vi, channel, id, value, [&](ViConstString item, ViInt32* v) {
    return wavexsdi::getAttributeWithOptionsViInt32(vi, item, id, 0, v);
  });
}

cwavexBase::ViStatus cwavexBasicImpl::getAttributeViInt64(ViSession vi, ViConstString channel, ViAttr id,
                                                          ViInt64* value) {
  return readItems(*this, vi, channel, id, value, [&](ViConstString item, ViInt64* v) {
    return wavexsdi::getAttributeWithOptionsViInt64(vi, item, id, 0, v);
  });
}

cwavexBase::ViStatus cwavexBasicImpl::getAttributeViReal64(ViSession vi, ViConstString channel, ViAttr id,
                                                           ViReal64* value) {
  return readItems(*this, vi, channel, id, value, [&](ViConstString item, ViReal64* v) {
    return wavexsdi::getAttributeWithOptionsViReal64(vi, item, id, 0, v);
  });
}

cwavexBase::ViStatus cwavexBasicImpl::getAttributeViString(ViSession vi, ViConstString channel, ViAttr id,
                                                           ViInt32 bufferSize, ViChar* value) {
  if (bufferSize != 0 && value == nullptr) return recordParameterError(vi, 5, kElaborationNullBuffer);
  return readStringItems(*this, vi, channel, id, bufferSize, value,
                         [&](ViConstString item, ViInt32 size, ViChar* v) {
                           return wavexsdi::getAttributeWithOptionsViString(vi, item, id, 0, size, v);
                         });
}

cwavexBase::ViStatus cwavexBasicImpl::getAttributeViSession(ViSession vi, ViConstString channel, ViAttr id,
                                                            ViSession* value) {
  return readItems(*this, vi, channel, id, value, [&](ViConstString item, ViSession* v) {
    return wavexsdi::getAttributeWithOptionsViSession(vi, item, id, 0, v);
  });
}

cwavexBase::ViStatus cwavexBasicImpl::getAttributeViBoolean(ViSession vi, ViConstString channel, ViAttr id,
                                                            ViBoolean* value) {
  return readItems(*this, vi, channel, id, value, [&](ViConstString item, ViBoolean* v) {
    return wavexsdi::getAttributeWithOptionsViBoolean(vi, item, id, 0, v);
  });
}

// Reads with an option word.

cwavexBase::ViStatus cwavexBasicImpl::getAttributeWithOptionsViInt32(ViSession vi, ViConstString channel,
                                                                     ViAttr id, std::uint32_t options,
                                                                     ViInt32* value) {
  if (value == nullptr) return recordParameterError(vi, 5, 0);
  FirstWarning result;
  zuivi::ViAddr callback = nullptr;
  bool is64 = false;
  ViStatus query = writeCallbackOf(vi, id, zuivi::kValInt32, &callback);
  if (query == zuivi::kErrorTypesDoNotMatch || query == kErrorNotInt32) {
    zuivi::Ivi_ClearErrorInfo(vi);
    zuivi::Ivi_ClearErrorInfo(0);
    is64 = true;
    query = writeCallbackOf(vi, id, zuivi::kValInt64, &callback);
  }
  if (result.failed(recordStatus(vi, query))) return result.result();
  const bool driverCallback = isCallback(callback, &wavexsdi::writeAttributeViInt32Callback) ||
                              isCallback(callback, &wavexsdi::writeAttributeViInt64Callback);
  const Honour honour = honourRule(driverCallback, options);
  if (honour == Honour::kRefused) return recordStatus(vi, zuivi::kErrorInvalidValue);
  const auto word = static_cast<ViInt32>(honour == Honour::kYes ? options : 0);

  ViStatus read = 0;
  if (is64) {
    ViInt64 wide = 0;
    read = readItems(*this, vi, channel, id, &wide, [&](ViConstString item, ViInt64* v) {
      return wavexsdi::getAttributeWithOptionsViInt64(vi, item, id, word, v);
    });
    if (read >= 0 && (wide < INT32_MIN || wide > INT32_MAX))
      return recordStatus(vi, zuivi::kErrorInvalidValue);
    if (read >= 0) *value = static_cast<ViInt32>(wide);
  } else {
    read = readItems(*this, vi, channel, id, value, [&](ViConstString item, ViInt32* v) {
      return wavexsdi::getAttributeWithOptionsViInt32(vi, item, id, word, v);
    });
  }
  if (read < 0 || (read > 0 && result.result() == 0)) recordStatus(vi, read);
  result.failed(read);
  return result.result();
}

cwavexBase::ViStatus cwavexBasicImpl::getAttributeWithOptionsViInt64(ViSession vi, ViConstString channel,
                                                                     ViAttr id, std::uint32_t options,
                                                                     ViInt64* value) {
  ViInt32 word = 0;
  const ViStatus rule =
      optionWord(vi, id, zuivi::kValInt64,
                 reinterpret_cast<zuivi::ViAddr>(&wavexsdi::writeAttributeViInt64Callback), options, &word);
  if (rule < 0) return rule;
  return readItems(*this, vi, channel, id, value, [&](ViConstString item, ViInt64* v) {
    return wavexsdi::getAttributeWithOptionsViInt64(vi, item, id, word, v);
  });
}

cwavexBase::ViStatus cwavexBasicImpl::getAttributeWithOptionsViSession(ViSession vi, ViConstString channel,
                                                                       ViAttr id, std::uint32_t options,
                                                                       ViSession* value) {
  if (options > 1) return zuivi::kErrorInvalidValue;
  return readItems(*this, vi, channel, id, value, [&](ViConstString item, ViSession* v) {
    return wavexsdi::getAttributeWithOptionsViSession(vi, item, id, 0, v);
  });
}

cwavexBase::ViStatus cwavexBasicImpl::getAttributeWithOptionsViReal64(ViSession vi, ViConstString channel,
                                                                      ViAttr id, std::uint32_t options,
                                                                      ViReal64* value) {
  ViInt32 word = 0;
  const ViStatus rule = optionWord(vi, id, zuivi::kValReal64,
                                   reinterpret_cast<zuivi::ViAddr>(&wavexsdi::writeAttributeViReal64Callback),
                                   options, &word, isWrittenExclusively(id));
  if (rule < 0) return rule;
  return readItems(*this, vi, channel, id, value, [&](ViConstString item, ViReal64* v) {
    return wavexsdi::getAttributeWithOptionsViReal64(vi, item, id, word, v);
  });
}

cwavexBase::ViStatus cwavexBasicImpl::getAttributeWithOptionsViString(ViSession vi, ViConstString channel,
                                                                      ViAttr id, std::uint32_t options,
                                                                      ViInt32 bufferSize, ViChar* value) {
  if (bufferSize != 0 && value == nullptr) return recordParameterError(vi, 6, kElaborationNullBuffer);
  ViInt32 word = 0;
  const ViStatus rule = optionWord(vi, id, zuivi::kValString, nullptr, options, &word);
  if (rule < 0) return rule;
  return readStringItems(*this, vi, channel, id, bufferSize, value,
                         [&](ViConstString item, ViInt32 size, ViChar* v) {
                           return wavexsdi::getAttributeWithOptionsViString(vi, item, id, word, size, v);
                         });
}

cwavexBase::ViStatus cwavexBasicImpl::getAttributeWithOptionsViBoolean(ViSession vi, ViConstString channel,
                                                                       ViAttr id, std::uint32_t options,
                                                                       ViBoolean* value) {
  ViInt32 word = 0;
  const ViStatus rule =
      optionWord(vi, id, zuivi::kValBoolean,
                 reinterpret_cast<zuivi::ViAddr>(&wavexsdi::writeAttributeViBooleanCallback), options, &word);
  if (rule < 0) return rule;
  return readItems(*this, vi, channel, id, value, [&](ViConstString item, ViBoolean* v) {
    return wavexsdi::getAttributeWithOptionsViBoolean(vi, item, id, word, v);
  });
}

// Channel names of an index list.

namespace {

// The driver object's own channel names, for the index-list conversion.
class ObjectChannelNames final : public zuslid::GetChannelNameAdapterInterface {
 public:
  explicit ObjectChannelNames(cwavexBase& object) noexcept : object_(object) {}
  std::int32_t getChannelName(std::uint32_t vi, std::int32_t index, std::int32_t bufferSize,
                              char* buffer) override {
    return object_.getChannelName(vi, index, bufferSize, buffer);
  }

 private:
  cwavexBase& object_;
};

}  // namespace

cwavexBase::ViStatus cwavexBasicImpl::getChannelNameFromString(ViSession vi, ViConstString indices,
                                                               ViInt32 bufferSize, ViChar* names) {
  if (indices == nullptr) return recordParameterError(vi, 2, kElaborationNullIndexList);
  if (bufferSize < 0) return recordParameterError(vi, 3, kElaborationNegativeBufferSize);
  if (bufferSize > 0 && names == nullptr) return recordParameterError(vi, 4, kElaborationNullBuffer);
  ObjectChannelNames adapter(*this);
  zuslid::ChannelNameFromIndexGetter getter(&adapter, vi);
  zuhtl::String joined;
  zuerr::Status status;
  zuslid::getChannelNameFromString(indices, getter, joined, &status);
  FirstWarning result;
  if (status.code != 0) {
    const ViStatus converted = wavexsdi::convertStatusToIviStatus(vi, &status);
    if (result.failed(converted)) return result.result();
  }
  const auto needed = static_cast<ViInt32>(joined.size() + 1);
  if (bufferSize >= needed) {
    std::memcpy(names, joined.c_str(), static_cast<std::size_t>(needed));
    return result.result();
  }
  if (bufferSize > 0) {
    std::memcpy(names, joined.c_str(), static_cast<std::size_t>(bufferSize - 1));
    names[bufferSize - 1] = 0;
  }
  return needed;
}

}  // namespace wavexcommon
