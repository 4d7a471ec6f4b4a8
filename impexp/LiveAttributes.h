// The attributes of the open IVI session behind the facade interface: writes go through the
// engine, reads return the desired value that the driver library reports.
#ifndef IMPEXP_LIVEATTRIBUTES_H
#define IMPEXP_LIVEATTRIBUTES_H

#include <cstdint>
#include <string>

#include "impexp/AttributeFacade.h"
#include "impexp/ExportableAttributes.h"
#include "impexp/ImportResetAttribute.h"
#include "miivi/IviWrapper.h"

namespace impexp {

// Reads of an attribute's desired value (the value as requested, before coercion). Failures
// are thrown.
class GetAttributeHelperInterface {
 public:
  virtual ~GetAttributeHelperInterface() = default;
  virtual void getViInt32(miivi::IviWrapperInterface* wrapper, const char* channel, std::uint32_t id,
                          std::int32_t* value) = 0;
  virtual void getViInt64(miivi::IviWrapperInterface* wrapper, const char* channel, std::uint32_t id,
                          std::int64_t* value) = 0;
  virtual void getViReal64(miivi::IviWrapperInterface* wrapper, const char* channel, std::uint32_t id,
                           double* value) = 0;
  virtual void getViString(miivi::IviWrapperInterface* wrapper, const char* channel, std::uint32_t id,
                           std::string* value) = 0;
  virtual void getViAddr(miivi::IviWrapperInterface* wrapper, const char* channel, std::uint32_t id,
                         void** value) = 0;
  virtual void getViSession(miivi::IviWrapperInterface* wrapper, const char* channel, std::uint32_t id,
                            std::uint32_t* value) = 0;
  virtual void getViBoolean(miivi::IviWrapperInterface* wrapper, const char* channel, std::uint32_t id,
                            std::uint16_t* value) = 0;
};

// Calls the driver library's "<prefix>GetAttributeWithOptionsVi<Type>" with the option word 1.
// The library is opened by its file name on every read and closed again: it is the library
// that hosts the calling session, so opening it only counts a reference. A library or function
// that cannot be found gives the loader's refusal (-52005); a negative driver status is thrown
// as it is; a positive one is recorded as the session's warning and the value is kept.
class GetDesiredAttributeHelper : public GetAttributeHelperInterface {
 public:
  GetDesiredAttributeHelper(std::string libraryFileName, std::string functionPrefix)
      : libraryFileName_(std::move(libraryFileName)), functionPrefix_(std::move(functionPrefix)) {}

  void getViInt32(miivi::IviWrapperInterface* wrapper, const char* channel, std::uint32_t id,
                  std::int32_t* value) override;
  void getViInt64(miivi::IviWrapperInterface* wrapper, const char* channel, std::uint32_t id,
                  std::int64_t* value) override;
  void getViReal64(miivi::IviWrapperInterface* wrapper, const char* channel, std::uint32_t id,
                   double* value) override;
  // A size query first; a size of 0 gives the empty text without a second call.
  void getViString(miivi::IviWrapperInterface* wrapper, const char* channel, std::uint32_t id,
                   std::string* value) override;
  void getViAddr(miivi::IviWrapperInterface* wrapper, const char* channel, std::uint32_t id,
                 void** value) override;
  void getViSession(miivi::IviWrapperInterface* wrapper, const char* channel, std::uint32_t id,
                    std::uint32_t* value) override;
  void getViBoolean(miivi::IviWrapperInterface* wrapper, const char* channel, std::uint32_t id,
                    std::uint16_t* value) override;

 private:
  template <typename T>
  void read(miivi::IviWrapperInterface* wrapper, const char* channel, std::uint32_t id, T* value);

  std::string libraryFileName_;
  std::string functionPrefix_;
};

// Resets the session's attributes through the driver library's "<prefix>ResetAllAttributes"
// (opened by name as the desired-value reads are) when the driver asked for it; an attribute
// that is absent or false asks for nothing. A refused reset is thrown with the driver's code,
// so that the import writes nothing; a warning is recorded for the session.
class DriverImportReset : public ImportPreparationInterface {
 public:
  DriverImportReset(miivi::IviWrapperInterface* wrapper, std::string libraryFileName,
                    std::string functionPrefix)
      : wrapper_(wrapper),
        libraryFileName_(std::move(libraryFileName)),
        functionPrefix_(std::move(functionPrefix)) {}

  void beforeFirstWrite() override;
  // Reads the current value of the attribute last written through the driver library's
  // "<prefix>GetAttributeWithOptionsVi<type>", which verifies the session's settings together.
  // A refusal is thrown with the driver's code, the attribute read and the driver's own
  // explanation (which names the setting that its rule refused); a warning is recorded.
  void afterLastWrite(const AttributeKey& written, std::int32_t type) override;

 private:
  miivi::IviWrapperInterface* wrapper_;
  std::string libraryFileName_;
  std::string functionPrefix_;
};

// One attribute instance of the live session. Keeps no value.
template <typename T>
class AttributeFacade : public IviAttributeInterface<T> {
 public:
  // An attribute the session does not offer: 0xBFFA000C naming the id; a channel that the
  // engine does not accept for it (also an empty one for a channel-based attribute):
  // 0xBFFA0046 naming id and channel.
  AttributeFacade(miivi::IviWrapperInterface* wrapper, GetAttributeHelperInterface* reader,
                  const AttributeKey& key);
  AttributeFacade(const AttributeFacade&) = delete;
  AttributeFacade& operator=(const AttributeFacade&) = delete;

  AttributeKey getKey() const override { return {id_, channel_}; }
  std::string getName() const override;
  std::int32_t getType() const override;
  // Exactly VI_TRUE from the engine.
  bool isSet() const override;
  // The desired value.
  T getValue() const override;
  // Through the engine as a user's write (option 1). A refusal is thrown with the engine's code
  // and names the attribute id (and the channel); a warning is recorded for the session.
  void setValue(const T& value) override;

 private:
  miivi::IviWrapperInterface* wrapper_;
  GetAttributeHelperInterface* reader_;
  std::uint32_t id_;
  std::string channel_;
};

class AttributeFacadeFactory : public AttributeFacadeFactoryInterface {
 public:
  AttributeFacadeFactory(miivi::IviWrapperInterface* wrapper, GetAttributeHelperInterface* reader) noexcept
      : wrapper_(wrapper), reader_(reader) {}
  AttributeFacadeFactory(const AttributeFacadeFactory&) = delete;
  AttributeFacadeFactory& operator=(const AttributeFacadeFactory&) = delete;

  // The facade of the attribute's engine type; an empty pointer (and no error) for a type code
  // outside the table.
  AttributePtr createFacade(const AttributeKey& key) override;

 private:
  miivi::IviWrapperInterface* wrapper_;
  GetAttributeHelperInterface* reader_;
};

}  // namespace impexp

#endif
