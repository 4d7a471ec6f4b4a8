// The run-time binding of the synchronisation service "libzuajel.so": its eight C functions,
// loaded by name when a client is made. A library or function that is missing is no error
// at that moment; every later call reports it.
#ifndef AJELCH_AJELCLIENTINTERFACEWRAPPER_H
#define AJELCH_AJELCLIENTINTERFACEWRAPPER_H

#include <cstdint>

#include "ajelch/zuAJELFunction.h"
#include "support/zudynlib/AutoLib.h"
#include "support/zuerr/Status.h"

namespace ajel_wrapper {

constexpr const char* kServiceLibraryName = "libzuajel.so";

// The service's functions as the client calls them; each takes the caller's status last.
struct AJELServiceFunctions {
  void (*registerSession)(std::uint32_t key, std::uint32_t version1, std::uint32_t version2,
                          const ajelch::PrimaryCallbacks*, const ajelch::SecondaryCallbacks*, void*,
                          zuerr::Status*) = nullptr;
  std::uint32_t (*registerSessionGetKey)(std::uint32_t version1, std::uint32_t version2,
                                         const ajelch::PrimaryCallbacks*, const ajelch::SecondaryCallbacks*,
                                         void*, zuerr::Status*) = nullptr;
  void (*unregisterSession)(std::uint32_t key, zuerr::Status*) = nullptr;
  std::uint32_t (*getRefTimestamp)(std::uint32_t referenceKey, std::uint32_t record, std::uint64_t* numerator,
                                   std::uint64_t* denominator, zuerr::Status*) = nullptr;
  std::int32_t (*registerRemoteSession)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, void*,
                                        void*, zuerr::Status*) = nullptr;
  std::int32_t (*unregisterRemoteSession)(std::uint32_t, zuerr::Status*) = nullptr;
  std::int32_t (*getServerSessionFromRemoteClientSession)(std::uint32_t, void*, zuerr::Status*) = nullptr;
  std::int32_t (*getRemoteClientSessionFromServerSession)(std::uint32_t, void*, zuerr::Status*) = nullptr;
};

class AJELClientFunctionsInitializer {
 public:
  virtual ~AJELClientFunctionsInitializer() = default;
  // True when the library and all eight functions were found; otherwise the load failure
  // (code and elaboration) is copied into status and the answer is false.
  virtual bool isLoaded(zuerr::Status* status) const = 0;
};

// Loads the library and resolves the functions, in the service's order, when constructed;
// after the first failure the remaining functions stay unbound.
class AJELClientFunctionsInitializerImpl : public AJELClientFunctionsInitializer {
 public:
  explicit AJELClientFunctionsInitializerImpl(AJELServiceFunctions& functions) noexcept;
  bool isLoaded(zuerr::Status* status) const override;

 private:
  zudynlib::AutoLib library;
  zuerr::Status loadStatus;
};

class AJELClientInterfaceWrapper {
 public:
  virtual ~AJELClientInterfaceWrapper() = default;

  // Each does nothing when the status already holds an error or the library is not loaded
  // (the load failure then goes into the status); otherwise it calls the service's function.
  // The results of an operation that did not call are 0, or the status's code.
  virtual std::int32_t registerSession(std::uint32_t key, std::uint32_t version1, std::uint32_t version2,
                                       const ajelch::PrimaryCallbacks* primary,
                                       const ajelch::SecondaryCallbacks* secondary, void* reserved,
                                       zuerr::Status* status) = 0;
  virtual std::uint32_t registerSessionGetKey(std::uint32_t version1, std::uint32_t version2,
                                              const ajelch::PrimaryCallbacks* primary,
                                              const ajelch::SecondaryCallbacks* secondary, void* reserved,
                                              zuerr::Status* status) = 0;
  virtual std::int32_t unregisterSession(std::uint32_t key, zuerr::Status* status) = 0;
  // Nonzero when the reference timestamp was delivered into the two words.
  virtual std::uint32_t getRefTimestamp(std::uint32_t referenceKey, std::uint32_t record,
                                        std::uint64_t* numerator, std::uint64_t* denominator,
                                        zuerr::Status* status) = 0;
  virtual std::int32_t registerRemoteSession(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                             std::uint32_t d, void* e, void* f, zuerr::Status* status) = 0;
  virtual std::int32_t unregisterRemoteSession(std::uint32_t a, zuerr::Status* status) = 0;
  virtual std::int32_t getServerSessionFromRemoteClientSession(std::uint32_t a, void* b,
                                                               zuerr::Status* status) = 0;
  virtual std::int32_t getRemoteClientSessionFromServerSession(std::uint32_t a, void* b,
                                                               zuerr::Status* status) = 0;
};

class AJELClientInterfaceWrapperImpl : public AJELClientInterfaceWrapper {
 public:
  // Loads the library; never fails.
  AJELClientInterfaceWrapperImpl() noexcept;
  ~AJELClientInterfaceWrapperImpl() override;
  AJELClientInterfaceWrapperImpl(const AJELClientInterfaceWrapperImpl&) = delete;
  AJELClientInterfaceWrapperImpl& operator=(const AJELClientInterfaceWrapperImpl&) = delete;

  std::int32_t registerSession(std::uint32_t key, std::uint32_t version1, std::uint32_t version2,
                               const ajelch::PrimaryCallbacks* primary,
                               const ajelch::SecondaryCallbacks* secondary, void* reserved,
                               zuerr::Status* status) override;
  std::uint32_t registerSessionGetKey(std::uint32_t version1, std::uint32_t version2,
                                      const ajelch::PrimaryCallbacks* primary,
                                      const ajelch::SecondaryCallbacks* secondary, void* reserved,
                                      zuerr::Status* status) override;
  std::int32_t unregisterSession(std::uint32_t key, zuerr::Status* status) override;
  std::uint32_t getRefTimestamp(std::uint32_t referenceKey, std::uint32_t record, std::uint64_t* numerator,
                                std::uint64_t* denominator, zuerr::Status* status) override;
  std::int32_t registerRemoteSession(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                                     void* e, void* f, zuerr::Status* status) override;
  std::int32_t unregisterRemoteSession(std::uint32_t a, zuerr::Status* status) override;
  std::int32_t getServerSessionFromRemoteClientSession(std::uint32_t a, void* b,
                                                       zuerr::Status* status) override;
  std::int32_t getRemoteClientSessionFromServerSession(std::uint32_t a, void* b,
                                                       zuerr::Status* status) override;

 private:
  // Whether the function may be called: no error yet, library loaded, function bound.
  template <typename Function>
  bool ready(Function* function, zuerr::Status* status) const;

  AJELServiceFunctions functions;
  AJELClientFunctionsInitializer* initializer;
  bool ownsInitializer;
};

}  // namespace ajel_wrapper

#endif
