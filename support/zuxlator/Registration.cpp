/*
 * Keeps two intrusive circular lists of translator registrations, local and exported, which static
 * registration objects join at construction and leave at destruction. Lookups walk a list from its
 * head by name. createExportedXlator turns an exported lookup into a factory call or a raised
 * error.
 */
#include "support/zuxlator/Registration.h"

#include <cstring>

#include "support/jsonz/jsonz.h"
#include "support/zuapal/zuapalerr.h"
#include "support/zuerr/Status.h"

namespace zuxlator {

namespace {

// Constant-initialised, so that registrations of any translation unit can link themselves in
// during dynamic initialisation.
RegistrationLink localHead = {&localHead, &localHead};
RegistrationLink exportedHead = {&exportedHead, &exportedHead};

// Inserts before the head, that is at the tail. On an empty list head.prev is the head itself, so
// the link ends up with the head as both neighbours.
void linkAtTail(RegistrationLink& head, RegistrationLink* link) noexcept {
  link->next = &head;
  link->prev = head.prev;
  head.prev->next = link;
  head.prev = link;
}

// Relinking the node to itself makes a second unlink harmless and leaves it looking like an empty
// list.
void unlink(RegistrationLink* link) noexcept {
  link->prev->next = link->next;
  link->next->prev = link->prev;
  link->next = link;
  link->prev = link;
}

// The first registration of the list that carries name; fromLink turns a link back into its
// registration (the link is a private base, so only the registration's own code can).
template <typename Registration, typename FromLink>
const Registration* findByName(RegistrationLink& head, const char* name, FromLink fromLink) noexcept {
  if (name == nullptr) return nullptr;
  for (RegistrationLink* link = head.next; link != &head; link = link->next) {
    const Registration* registration = fromLink(link);
    // Registrations with a null name are skipped; among duplicate names the one constructed first
    // wins, as the walk starts at the head.
    if (registration->name() != nullptr && std::strcmp(registration->name(), name) == 0) return registration;
  }
  return nullptr;
}

}  // namespace

LocalXlatorRegistration::LocalXlatorRegistration(const char* name, const char* registrationInfo,
                                                 XlatorFactory factory) noexcept
    : RegistrationLink{this, this}, name_(name), registrationInfo_(registrationInfo), factory_(factory) {
  linkAtTail(localHead, this);
}

LocalXlatorRegistration::~LocalXlatorRegistration() { unlink(this); }

const LocalXlatorRegistration* LocalXlatorRegistration::find(const char* name) noexcept {
  return findByName<LocalXlatorRegistration>(localHead, name, [](RegistrationLink* link) {
    return static_cast<const LocalXlatorRegistration*>(link);
  });
}

ExportedXlatorRegistration::ExportedXlatorRegistration(const char* name, XlatorFactory factory) noexcept
    : RegistrationLink{this, this}, name_(name), factory_(factory) {
  linkAtTail(exportedHead, this);
}

ExportedXlatorRegistration::~ExportedXlatorRegistration() { unlink(this); }

const ExportedXlatorRegistration* ExportedXlatorRegistration::find(const char* name) noexcept {
  return findByName<ExportedXlatorRegistration>(exportedHead, name, [](RegistrationLink* link) {
    return static_cast<const ExportedXlatorRegistration*>(link);
  });
}

zuxlator_xlator* createExportedXlator(const char* name, const char* registrationInfo, zuerr::Status* status,
                                      const zuerr::ErrorConstantSite& unknownNameSite) noexcept {
  if (status == nullptr || status->code < 0) return nullptr;
  if (const ExportedXlatorRegistration* registration = ExportedXlatorRegistration::find(name)) {
    // The factory receives the registration's own name, equal to the caller's by strcmp, and the
    // caller's registrationInfo.
    return registration->factory()(registration->name(), registrationInfo, status);
  }
  // The debug members are written with jsonz directly through the status's grow callback, and only
  // when setCodeWithConstant reports that the raise was taken.
  if (status->setCodeWithConstant(zuapalerr_invalidParameter, unknownNameSite)) {
    zuerr::JsonGrower grower{zuerr::statusGrowCallback, status};
    char* cursor = jsonz_beginObject(status->rootCursor(2), "zuxlator_debug", &grower);
    cursor = jsonz_addString(cursor, "zuxlator_exported", "could not find xlator", &grower);
    cursor = jsonz_addString(cursor, "name", name, &grower);
    jsonz_addString(cursor, "registrationInfo", registrationInfo, &grower);
  }
  return nullptr;
}

}  // namespace zuxlator
