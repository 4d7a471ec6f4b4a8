#include "impexp/LiveAttributes.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "impexp/ImpexpErrors.h"
#include "miivi/Raise.h"
#include "support/zudynlib/AutoLib.h"

namespace impexp {

namespace {

// The driver's functions take the option word 1 for the desired value.
constexpr std::uint32_t kDesiredValue = 1;
// And 0 for the value as a user reads it, which verifies an idle session first.
constexpr std::uint32_t kCurrentValue = 0;
// The engine's option of a write made on the user's behalf.
constexpr zuivi::ViInt32 kDirectUserCall = 1;
constexpr zuivi::ViInt32 kNoThrow = 1;
// The engine's record of a session's first error, and the size of its texts.
constexpr zuivi::ViAttr kAttributePrimaryError = 1050101;
constexpr std::size_t kEngineMessageSize = 256;

// The type word of the driver's read functions.
template <typename T>
const char* typeWord() noexcept {
  if constexpr (std::is_same_v<T, std::int32_t>) return "Int32";
  if constexpr (std::is_same_v<T, std::int64_t>) return "Int64";
  if constexpr (std::is_same_v<T, double>) return "Real64";
  if constexpr (std::is_same_v<T, std::uint32_t>) return "Session";
  if constexpr (std::is_same_v<T, std::uint16_t>) return "Boolean";
  return "Addr";
}

template <typename T>
using DriverRead = std::int32_t (*)(std::uint32_t vi, const char* channel, std::uint32_t id,
                                    std::uint32_t options, T* value);
using DriverStringRead = std::int32_t (*)(std::uint32_t vi, const char* channel, std::uint32_t id,
                                          std::uint32_t options, std::int32_t bufferSize, char* value);

[[noreturn]] void throwStatus(zuerr::Status& status) {
  zuerr::Exception exception;
  exception.status.moveFrom(status);
  throw exception;
}

// A refusal of the attribute's write or of a read that verified the session: the driver's code
// naming the attribute and its channel, with the engine's own explanation of this refusal
// (the driver's message, which names the rule) when the engine holds it.
[[noreturn]] void raiseRefusal(miivi::IviWrapperInterface& wrapper, zuivi::ViStatus status, std::uint32_t id,
                               const std::string& channel) {
  char explanation[kEngineMessageSize] = "";
  zuivi::ViInt32 recorded = 0;
  wrapper.getAttributeViInt32("", kAttributePrimaryError, 0, &recorded, kNoThrow);
  if (recorded == status) {
    zuivi::ViStatus primary = 0;
    zuivi::ViStatus secondary = 0;
    wrapper.getErrorInfo(&primary, &secondary, explanation, kNoThrow);
    explanation[sizeof explanation - 1] = '\0';
  }
  miivi::Raise raise(status, ZUERR_CONSTANT_SITE(error));
  raise.uint32("kUsageTypeAttributeId", id);
  if (!channel.empty()) raise.string("kUsageTypeChannelName", channel);
  if (explanation[0] != '\0') raise.comment(explanation);
  raise.raise();
}

// A refusal of the driver is thrown; a warning stays with the session.
void checkDriverStatus(miivi::IviWrapperInterface* wrapper, std::int32_t status) {
  if (status < 0) miivi::Raise(status, ZUERR_CONSTANT_SITE(error)).raise();
  if (status > 0) wrapper->setErrorInfo(0, status, 0, nullptr, kNoThrow);
}

// A read of an attribute through the driver: a refusal names the attribute (a read may verify
// the session, and the driver's explanation then names the rule that stops it); a warning
// stays with the session.
void checkRead(miivi::IviWrapperInterface& wrapper, zuivi::ViStatus status, std::uint32_t id,
               const char* channel) {
  if (status < 0) raiseRefusal(wrapper, status, id, channel != nullptr ? channel : "");
  if (status > 0) wrapper.setErrorInfo(0, status, 0, nullptr, kNoThrow);
}

// A bare file name is looked for beside this library first, as "$ORIGIN" first in its run path
// would; the loader's own search of the caller's run path cannot be relied on, since a library
// that interposes dlopen (a sanitizer's runtime) becomes the caller. Elsewhere the loader's
// search applies as it is.
std::string besideThisLibrary(const std::string& fileName) {
  Dl_info self{};
  if (fileName.find('/') != std::string::npos ||
      dladdr(reinterpret_cast<const void*>(&besideThisLibrary), &self) == 0 || self.dli_fname == nullptr) {
    return fileName;
  }
  const std::string path = self.dli_fname;
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return fileName;
  const std::string candidate = path.substr(0, slash + 1) + fileName;
  return ::access(candidate.c_str(), F_OK) == 0 ? candidate : fileName;
}

// The driver library for one read and its function of the name.
template <typename Function>
Function bindDriverFunction(zudynlib::AutoLib& library, const std::string& fileName,
                            const std::string& name) {
  zuerr::Status status;
  if (!library.load(besideThisLibrary(fileName).c_str(), RTLD_NOW | RTLD_GLOBAL, &status))
    throwStatus(status);
  void* address = library.symbol(name.c_str(), &status);
  if (address == nullptr) throwStatus(status);
  return reinterpret_cast<Function>(address);
}

zuivi::ViStatus write(miivi::IviWrapperInterface& w, const char* channel, std::uint32_t id,
                      std::int32_t value) {
  return w.setAttributeViInt32(channel, id, kDirectUserCall, value, kNoThrow);
}
zuivi::ViStatus write(miivi::IviWrapperInterface& w, const char* channel, std::uint32_t id,
                      std::int64_t value) {
  return w.setAttributeViInt64(channel, id, kDirectUserCall, value, kNoThrow);
}
zuivi::ViStatus write(miivi::IviWrapperInterface& w, const char* channel, std::uint32_t id, double value) {
  return w.setAttributeViReal64(channel, id, kDirectUserCall, value, kNoThrow);
}
zuivi::ViStatus write(miivi::IviWrapperInterface& w, const char* channel, std::uint32_t id,
                      const std::string& value) {
  return w.setAttributeViString(channel, id, kDirectUserCall, value.c_str(), kNoThrow);
}
zuivi::ViStatus write(miivi::IviWrapperInterface& w, const char* channel, std::uint32_t id, void* value) {
  return w.setAttributeViAddr(channel, id, kDirectUserCall, value, kNoThrow);
}
zuivi::ViStatus write(miivi::IviWrapperInterface& w, const char* channel, std::uint32_t id,
                      std::uint32_t value) {
  return w.setAttributeViSession(channel, id, kDirectUserCall, value, kNoThrow);
}
zuivi::ViStatus write(miivi::IviWrapperInterface& w, const char* channel, std::uint32_t id,
                      std::uint16_t value) {
  return w.setAttributeViBoolean(channel, id, kDirectUserCall, value, kNoThrow);
}

void readDesired(GetAttributeHelperInterface& r, miivi::IviWrapperInterface* w, const char* c,
                 std::uint32_t id, std::int32_t* v) {
  r.getViInt32(w, c, id, v);
}
void readDesired(GetAttributeHelperInterface& r, miivi::IviWrapperInterface* w, const char* c,
                 std::uint32_t id, std::int64_t* v) {
  r.getViInt64(w, c, id, v);
}
void readDesired(GetAttributeHelperInterface& r, miivi::IviWrapperInterface* w, const char* c,
                 std::uint32_t id, double* v) {
  r.getViReal64(w, c, id, v);
}
void readDesired(GetAttributeHelperInterface& r, miivi::IviWrapperInterface* w, const char* c,
                 std::uint32_t id, std::string* v) {
  r.getViString(w, c, id, v);
}
void readDesired(GetAttributeHelperInterface& r, miivi::IviWrapperInterface* w, const char* c,
                 std::uint32_t id, void** v) {
  r.getViAddr(w, c, id, v);
}
void readDesired(GetAttributeHelperInterface& r, miivi::IviWrapperInterface* w, const char* c,
                 std::uint32_t id, std::uint32_t* v) {
  r.getViSession(w, c, id, v);
}
void readDesired(GetAttributeHelperInterface& r, miivi::IviWrapperInterface* w, const char* c,
                 std::uint32_t id, std::uint16_t* v) {
  r.getViBoolean(w, c, id, v);
}

}  // namespace

// ---- Desired values ---------------------------------------------------------------------------

template <typename T>
void GetDesiredAttributeHelper::read(miivi::IviWrapperInterface* wrapper, const char* channel,
                                     std::uint32_t id, T* value) {
  zudynlib::AutoLib library;
  const auto function = bindDriverFunction<DriverRead<T>>(
      library, libraryFileName_, functionPrefix_ + "GetAttributeWithOptionsVi" + typeWord<T>());
  T read{};
  checkRead(*wrapper, function(wrapper->getSession(), channel, id, kDesiredValue, &read), id, channel);
  *value = read;
}

void GetDesiredAttributeHelper::getViInt32(miivi::IviWrapperInterface* wrapper, const char* channel,
                                           std::uint32_t id, std::int32_t* value) {
  read(wrapper, channel, id, value);
}
void GetDesiredAttributeHelper::getViInt64(miivi::IviWrapperInterface* wrapper, const char* channel,
                                           std::uint32_t id, std::int64_t* value) {
  read(wrapper, channel, id, value);
}
void GetDesiredAttributeHelper::getViReal64(miivi::IviWrapperInterface* wrapper, const char* channel,
                                            std::uint32_t id, double* value) {
  read(wrapper, channel, id, value);
}
void GetDesiredAttributeHelper::getViAddr(miivi::IviWrapperInterface* wrapper, const char* channel,
                                          std::uint32_t id, void** value) {
  read(wrapper, channel, id, value);
}
void GetDesiredAttributeHelper::getViSession(miivi::IviWrapperInterface* wrapper, const char* channel,
                                             std::uint32_t id, std::uint32_t* value) {
  read(wrapper, channel, id, value);
}
void GetDesiredAttributeHelper::getViBoolean(miivi::IviWrapperInterface* wrapper, const char* channel,
                                             std::uint32_t id, std::uint16_t* value) {
  read(wrapper, channel, id, value);
}

void GetDesiredAttributeHelper::getViString(miivi::IviWrapperInterface* wrapper, const char* channel,
                                            std::uint32_t id, std::string* value) {
  zudynlib::AutoLib library;
  const auto function = bindDriverFunction<DriverStringRead>(
      library, libraryFileName_, functionPrefix_ + "GetAttributeWithOptionsViString");
  const std::uint32_t vi = wrapper->getSession();
  const std::int32_t needed = function(vi, channel, id, kDesiredValue, 0, nullptr);
  if (needed < 0) checkRead(*wrapper, needed, id, channel);
  std::string text;
  if (needed > 0) {
    std::vector<char> buffer(static_cast<std::size_t>(needed) + 1, '\0');
    checkRead(*wrapper, function(vi, channel, id, kDesiredValue, needed, buffer.data()), id, channel);
    buffer.back() = '\0';
    text = buffer.data();
  }
  *value = text;
}

void DriverImportReset::beforeFirstWrite() {
  if (wrapper_->attributeIsAvailable(kAttributeImportReset) == 0) return;
  zuivi::ViBoolean requested = 0;
  wrapper_->getAttributeViBoolean("", kAttributeImportReset, 0, &requested, 0);
  if (requested == 0) return;
  zudynlib::AutoLib library;
  const auto reset = bindDriverFunction<std::int32_t (*)(std::uint32_t)>(
      library, libraryFileName_, functionPrefix_ + "ResetAllAttributes");
  checkDriverStatus(wrapper_, reset(wrapper_->getSession()));
}

void DriverImportReset::afterLastWrite(const AttributeKey& written, std::int32_t type) {
  zudynlib::AutoLib library;
  const std::string prefix = functionPrefix_ + "GetAttributeWithOptionsVi";
  const std::uint32_t vi = wrapper_->getSession();
  const char* channel = written.channel.c_str();
  zuivi::ViStatus status = 0;
  visitAttributeType(type, [&](auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    if constexpr (std::is_same_v<T, std::string>) {
      const auto read = bindDriverFunction<DriverStringRead>(library, libraryFileName_, prefix + "String");
      // The size query reads the value too; its positive answer is a size, not a warning.
      status = std::min(read(vi, channel, written.id, kCurrentValue, 0, nullptr), 0);
    } else if constexpr (!std::is_same_v<T, void*>) {
      // An address never comes from a document: there is no such write to follow.
      const auto read = bindDriverFunction<DriverRead<T>>(library, libraryFileName_, prefix + typeWord<T>());
      T value{};
      status = read(vi, channel, written.id, kCurrentValue, &value);
    }
  });
  checkRead(*wrapper_, status, written.id, channel);
}

// ---- Facades ----------------------------------------------------------------------------------

template <typename T>
AttributeFacade<T>::AttributeFacade(miivi::IviWrapperInterface* wrapper, GetAttributeHelperInterface* reader,
                                    const AttributeKey& key)
    : wrapper_(wrapper), reader_(reader), id_(key.id), channel_(key.channel) {
  if (wrapper_->attributeIsAvailable(id_) == 0) {
    miivi::Raise(miivi::engineCode(MIIVI_IVI_ERROR_INVALID_ATTRIBUTE),
                 MIIVI_ENGINE_CODE_SITE(MIIVI_IVI_ERROR_INVALID_ATTRIBUTE))
        .uint32("kUsageTypeAttributeId", id_)
        .raise();
  }
  if (wrapper_->validateAttrForRepCapName(channel_.c_str(), id_, kNoThrow) != 0) {
    miivi::Raise(miivi::engineCode(MIIVI_IVI_ERROR_ATTR_NOT_VALID_FOR_CHANNEL),
                 MIIVI_ENGINE_CODE_SITE(MIIVI_IVI_ERROR_ATTR_NOT_VALID_FOR_CHANNEL))
        .uint32("kUsageTypeAttributeId", id_)
        .string("kUsageTypeChannelName", channel_)
        .raise();
  }
}

template <typename T>
std::string AttributeFacade<T>::getName() const {
  char name[256] = {};
  wrapper_->getAttributeName(id_, sizeof name, name, 0);
  name[sizeof name - 1] = '\0';
  return name;
}

template <typename T>
std::int32_t AttributeFacade<T>::getType() const {
  zuivi::ViInt32 type = 0;
  wrapper_->getAttributeType(id_, &type, 0);
  return type;
}

template <typename T>
bool AttributeFacade<T>::isSet() const {
  return wrapper_->attributeWasSetByUser(channel_.c_str(), id_) == 1;
}

template <typename T>
T AttributeFacade<T>::getValue() const {
  T value{};
  readDesired(*reader_, wrapper_, channel_.c_str(), id_, &value);
  return value;
}

template <typename T>
void AttributeFacade<T>::setValue(const T& value) {
  const zuivi::ViStatus status = write(*wrapper_, channel_.c_str(), id_, value);
  // Which of the imported values was refused is what the caller needs to know.
  if (status < 0) raiseRefusal(*wrapper_, status, id_, channel_);
  if (status > 0) wrapper_->setErrorInfo(0, status, 0, nullptr, kNoThrow);
}

template class AttributeFacade<std::int32_t>;
template class AttributeFacade<std::int64_t>;
template class AttributeFacade<double>;
template class AttributeFacade<std::string>;
template class AttributeFacade<void*>;
template class AttributeFacade<std::uint32_t>;
template class AttributeFacade<std::uint16_t>;

AttributePtr AttributeFacadeFactory::createFacade(const AttributeKey& key) {
  zuivi::ViInt32 type = 0;
  wrapper_->getAttributeType(key.id, &type, 0);
  AttributePtr facade;
  visitAttributeType(type, [&](auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    facade = std::make_shared<AttributeFacade<T>>(wrapper_, reader_, key);
  });
  return facade;
}

}  // namespace impexp
