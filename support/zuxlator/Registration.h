// Translator registrations: the translators a library can create, by name.
//
// Each library declares its registrations as static objects in its own sources; their
// constructors append them to a list during static initialisation, in the order of the
// initialisers, and their destructors unlink them at unload. The lists are only read after
// that, so they take no lock. For example, in the driver library:
//
//   static zuxlator::LocalXlatorRegistration luaXlator("mxlator_wavex", settingsText,
//                                                       zuxlator::createLuaXlator);
//   static zuxlator::LocalXlatorRegistration defaultXlator(zuxlator::kDefaultXlatorName, "{}",
//                                                           zuxlator::createDefaultXlator);
#ifndef ZUXLATOR_REGISTRATION_H
#define ZUXLATOR_REGISTRATION_H

#include "support/zuxlator/xlator.h"

namespace zuerr {
struct ErrorConstantSite;
}

namespace zuxlator {

// Creates a translator: (registration name, registration JSON, status) -> translator, or null
// when the status holds an error.
using XlatorFactory = zuxlator_xlator* (*)(const char* name, const char* registrationInfo,
                                           zuerr::Status* status);

// Links of a circular registration list; a list head is a bare link linked to itself.
struct RegistrationLink {
  RegistrationLink* next;
  RegistrationLink* prev;
};

// A translator that the translator sessions of this library can create (the sessions search
// this list after their cache and before the translator manager).
class LocalXlatorRegistration : private RegistrationLink {
 public:
  // Appends the registration at the tail of the list. name and registrationInfo must live as
  // long as the registration.
  LocalXlatorRegistration(const char* name, const char* registrationInfo, XlatorFactory factory) noexcept;
  ~LocalXlatorRegistration();
  LocalXlatorRegistration(const LocalXlatorRegistration&) = delete;
  LocalXlatorRegistration& operator=(const LocalXlatorRegistration&) = delete;

  // The first registration whose name equals name (C string comparison), from the head.
  static const LocalXlatorRegistration* find(const char* name) noexcept;

  const char* name() const noexcept { return name_; }
  const char* registrationInfo() const noexcept { return registrationInfo_; }
  XlatorFactory factory() const noexcept { return factory_; }

 private:
  const char* name_;
  const char* registrationInfo_;
  XlatorFactory factory_;
};

// A translator that this library offers to a translator manager outside it, which passes the
// registration JSON itself (see createExportedXlator).
class ExportedXlatorRegistration : private RegistrationLink {
 public:
  ExportedXlatorRegistration(const char* name, XlatorFactory factory) noexcept;
  ~ExportedXlatorRegistration();
  ExportedXlatorRegistration(const ExportedXlatorRegistration&) = delete;
  ExportedXlatorRegistration& operator=(const ExportedXlatorRegistration&) = delete;

  static const ExportedXlatorRegistration* find(const char* name) noexcept;

  const char* name() const noexcept { return name_; }
  XlatorFactory factory() const noexcept { return factory_; }

 private:
  const char* name_;
  XlatorFactory factory_;
};

// The body of a library's exported translator factory: nothing and null when the status holds
// an error; otherwise the factory of the first exported registration of that name (case-
// sensitive), called with the registration's name, the caller's registrationInfo and the
// status, and its result. An unknown name raises -52005 at unknownNameSite with
// {"zuxlator_debug":{"zuxlator_exported":"could not find xlator","name":...,
// "registrationInfo":...}} and gives null.
zuxlator_xlator* createExportedXlator(const char* name, const char* registrationInfo, zuerr::Status* status,
                                      const zuerr::ErrorConstantSite& unknownNameSite) noexcept;

}  // namespace zuxlator

#endif
