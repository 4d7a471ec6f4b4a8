/*
 * Loads the route-control library at construction, binds each function of the list into the
 * RoCoLib table, and turns library calls into C++ methods that throw zuerr::Exception on an error
 * status. A missing library or function is recorded in the load status and thrown only by a method
 * that needs it. Route and terminal calls run on one library session created on first use, and
 * device resets run on a second session of their own. Both sessions are destroyed with the object.
 */
#include "rocout/session/RoCoSession.h"

#include <dlfcn.h>

#include "support/zuerr/Exception.h"

namespace rocout {

namespace {

using zurocoapi::dynlib::RoCoLib;

// Each entry expands to +1, so the expression after 0 sums to the number of entries; if entries
// change without kFunctionCount, the build stops here.
#define ZUROCOAPI_COUNT(name, result, parameters, arguments) +1
static_assert(0 ZUROCOAPI_FUNCTIONS(ZUROCOAPI_COUNT) == RoCoLib::kFunctionCount,
              "the binding table holds every function of the library");
#undef ZUROCOAPI_COUNT

// Resolves one entry. Every name is tried, even after a failure; the load status keeps the
// first failure, because an error never replaces an error.
template <class Function>
void bindEntry(zudynlib::AutoLibWithInterface<RoCoLib>& library, Function*& entry, const char* name,
               zuerr::Status& loadStatus) noexcept {
  // A fresh record for each name, started as an empty JSON object, so only this bind's outcome is
  // merged.
  zuerr::Status local;
  local.setJson("{}");
  library.bind(entry, name, &local);
  loadStatus.mergeFrom(local);
}

}  // namespace

// noexcept: a failed load leaves every table pointer nullptr and the failure only in loadStatus_,
// which later calls throw through require.
RoCoSession::RoCoSession() noexcept {
  if (library_.load(kLibraryName, RTLD_NOW | RTLD_GLOBAL, &loadStatus_)) {
    RoCoLib& table = library_.getInterface();
#define ZUROCOAPI_BIND(name, result, parameters, arguments) \
  bindEntry(library_, table.zurocoapi_##name, "zurocoapi_" #name, loadStatus_);
    // A name that fails to resolve does not stop the rest; each name that resolves still gets its
    // pointer.
    ZUROCOAPI_FUNCTIONS(ZUROCOAPI_BIND)
#undef ZUROCOAPI_BIND
  }
  // Set on every path, also after a failed load, so methods can always dereference table_ and test
  // its pointers.
  table_ = &library_.getInterface();
}

RoCoSession::~RoCoSession() {
  if (table_->zurocoapi_destroySession != nullptr) {
    if (session_ != nullptr) table_->zurocoapi_destroySession(session_);
    session_ = nullptr;
    if (resetSession_ != nullptr) table_->zurocoapi_destroySession(resetSession_);
    resetSession_ = nullptr;
  }
}

void RoCoSession::throwLoadStatus() const { throw zuerr::Exception(loadStatus_); }

// Returns a bound entry unchanged, so callers check and fetch the pointer in one expression; an
// unbound entry throws the load status instead.
template <class Function>
Function* RoCoSession::require(Function* function) const {
  if (function == nullptr) throwLoadStatus();
  return function;
}

// A negative code in the load status stops session creation even when createSession itself is
// bound. The handle is not stored here; each caller decides which session it becomes.
zurocoapi::SessionHandle RoCoSession::createLibrarySession() {
  if (loadStatus_.code < 0) throwLoadStatus();
  auto* create = require(table_->zurocoapi_createSession);
  zuerr::Status status;
  zurocoapi::SessionHandle session = create(&status);
  zuerr::throwIfStatusIsError(status);
  return session;
}

// Created on the first call that needs it; when creation throws, session_ stays nullptr and the
// next call tries again.
zurocoapi::SessionHandle RoCoSession::librarySession() {
  if (session_ == nullptr) session_ = createLibrarySession();
  return session_;
}

// The session is obtained before the function is required, so a first call can create the session
// and then still throw for a missing calculateRoute.
std::uint32_t RoCoSession::calculateRoute(const char* source, const char* destination,
                                          zurocoapi::RouteAttributesHandle attributes) {
  zurocoapi::SessionHandle session = librarySession();
  auto* calculate = require(table_->zurocoapi_calculateRoute);
  zuerr::Status status;
  const std::uint32_t routeId = calculate(session, source, destination, attributes, &status);
  zuerr::throwIfStatusIsError(status);
  return routeId;
}

namespace {

// The five steps of a route's life share one form: (session, route id, status).
using RouteStep = void(zurocoapi::SessionHandle, std::uint32_t, zuerr::Status*);

void callRouteStep(RouteStep* step, zurocoapi::SessionHandle session, std::uint32_t routeId) {
  zuerr::Status status;
  step(session, routeId, &status);
  zuerr::throwIfStatusIsError(status);
}

}  // namespace

// Each of the five route steps runs on the main session; an unbound step throws the load status
// through require.
void RoCoSession::reserveRoute(std::uint32_t routeId) {
  zurocoapi::SessionHandle session = librarySession();
  callRouteStep(require(table_->zurocoapi_reserveRoute), session, routeId);
}

void RoCoSession::programRoute(std::uint32_t routeId) {
  zurocoapi::SessionHandle session = librarySession();
  callRouteStep(require(table_->zurocoapi_programRoute), session, routeId);
}

void RoCoSession::unprogramRoute(std::uint32_t routeId) {
  zurocoapi::SessionHandle session = librarySession();
  callRouteStep(require(table_->zurocoapi_unprogramRoute), session, routeId);
}

void RoCoSession::unreserveRoute(std::uint32_t routeId) {
  zurocoapi::SessionHandle session = librarySession();
  callRouteStep(require(table_->zurocoapi_unreserveRoute), session, routeId);
}

void RoCoSession::destroyRoute(std::uint32_t routeId) {
  zurocoapi::SessionHandle session = librarySession();
  callRouteStep(require(table_->zurocoapi_destroyRoute), session, routeId);
}

void RoCoSession::resetTerminal(const char* terminal, const char* resetState) {
  zurocoapi::SessionHandle session = librarySession();
  auto* reset = require(table_->zurocoapi_resetTerminal);
  zuerr::Status status;
  reset(session, terminal, resetState, &status);
  zuerr::throwIfStatusIsError(status);
}

std::uint32_t RoCoSession::calculateResetTerminal(const char* first, const char* second) {
  zurocoapi::SessionHandle session = librarySession();
  auto* calculate = require(table_->zurocoapi_calculateResetTerminal);
  zuerr::Status status;
  const std::uint32_t result = calculate(session, first, second, &status);
  zuerr::throwIfStatusIsError(status);
  return result;
}

void RoCoSession::destroyImmediateRoute(const char* first, const char* second) {
  zurocoapi::SessionHandle session = librarySession();
  auto* destroy = require(table_->zurocoapi_destroyImmediateRoute);
  zuerr::Status status;
  destroy(session, first, second, &status);
  zuerr::throwIfStatusIsError(status);
}

// The old reset session is destroyed and cleared before a new one is created, so if creation
// throws, the destructor does not destroy it again.
void RoCoSession::initiateDeviceReset(const char* deviceName) {
  if (resetSession_ != nullptr) {
    // A device-reset session exists only when the library was bound completely.
    table_->zurocoapi_destroySession(resetSession_);
    resetSession_ = nullptr;
  }
  resetSession_ = createLibrarySession();
  // The new session stays even when this call fails, and completeDeviceReset later runs on it.
  auto* initiate = require(table_->zurocoapi_initiateDeviceReset);
  zuerr::Status status;
  initiate(resetSession_, deviceName, &status);
  zuerr::throwIfStatusIsError(status);
}

// Without a session from an initiation, for example when completion comes first, a new one is
// created here.
void RoCoSession::completeDeviceReset(const char* deviceName) {
  if (resetSession_ == nullptr) resetSession_ = createLibrarySession();
  auto* complete = require(table_->zurocoapi_completeDeviceReset);
  zuerr::Status status;
  complete(resetSession_, deviceName, &status);
  zuerr::throwIfStatusIsError(status);
}

// Builds the null-terminated array the library takes, hence size + 1: two names give {name0,
// name1, nullptr}, none gives {nullptr}. The pointers point into attributeNames, so it must stay
// unchanged until the call returns.
zurocoapi::TerminalContainerHandle RoCoSession::getTerminalNamesAndAttributesForDevice(
    const char* deviceName, const std::vector<std::string>& attributeNames) {
  zurocoapi::SessionHandle session = librarySession();
  auto* query = require(table_->zurocoapi_getTerminalNamesAndAttributesForDevice);
  std::vector<const char*> names;
  names.reserve(attributeNames.size() + 1);
  for (const std::string& name : attributeNames) names.push_back(name.c_str());
  names.push_back(nullptr);
  zuerr::Status status;
  zurocoapi::TerminalContainerHandle container = query(session, deviceName, names.data(), &status);
  zuerr::throwIfStatusIsError(status);
  return container;
}

// The four iteration helpers act as an empty iteration when their entry is unbound: begin gives
// nullptr, next sets nullptr, isEnd reports true and destroy does nothing, so loops end at once
// rather than throw.
zurocoapi::TerminalIteratorHandle RoCoSession::terminalContainerBegin(
    zurocoapi::TerminalContainerHandle container) noexcept {
  if (table_->zurocoapi_TerminalContainer_begin == nullptr) return nullptr;
  return table_->zurocoapi_TerminalContainer_begin(container);
}

void RoCoSession::terminalIteratorNext(zurocoapi::TerminalIteratorHandle* iterator) noexcept {
  if (iterator == nullptr) return;
  if (table_->zurocoapi_TerminalIterator_next == nullptr) {
    *iterator = nullptr;
    return;
  }
  table_->zurocoapi_TerminalIterator_next(iterator);
}

bool RoCoSession::terminalIteratorIsEnd(zurocoapi::TerminalContainerHandle container,
                                        zurocoapi::TerminalIteratorHandle iterator) noexcept {
  if (table_->zurocoapi_TerminalIterator_isEnd == nullptr) return true;
  return table_->zurocoapi_TerminalIterator_isEnd(container, iterator);
}

void RoCoSession::terminalContainerDestroy(zurocoapi::TerminalContainerHandle container) noexcept {
  if (table_->zurocoapi_TerminalContainer_destroy != nullptr)
    table_->zurocoapi_TerminalContainer_destroy(container);
}

// Unlike the iteration helpers, the attribute getters throw when unbound or on an error status;
// they need no library session.
const char* RoCoSession::terminalIteratorGetStringAttribute(zurocoapi::TerminalContainerHandle container,
                                                            zurocoapi::TerminalIteratorHandle iterator,
                                                            const char* attributeName) {
  auto* get = require(table_->zurocoapi_TerminalIterator_getStringAttribute);
  zuerr::Status status;
  const char* value = get(container, iterator, attributeName, &status);
  zuerr::throwIfStatusIsError(status);
  return value;
}

std::uint32_t RoCoSession::terminalIteratorGetBoolAttribute(zurocoapi::TerminalContainerHandle container,
                                                            zurocoapi::TerminalIteratorHandle iterator,
                                                            const char* attributeName) {
  auto* get = require(table_->zurocoapi_TerminalIterator_getBoolAttribute);
  zuerr::Status status;
  const std::uint32_t value = get(container, iterator, attributeName, &status);
  zuerr::throwIfStatusIsError(status);
  return value;
}

// Needs no library session, so attributes can be created even while session creation fails.
zurocoapi::RouteAttributesHandle RoCoSession::routeAttributesNew() {
  auto* create = require(table_->zurocoapi_RouteAttributes_new);
  zuerr::Status status;
  zurocoapi::RouteAttributesHandle attributes = create(&status);
  zuerr::throwIfStatusIsError(status);
  return attributes;
}

void RoCoSession::routeAttributesDestroy(zurocoapi::RouteAttributesHandle attributes) noexcept {
  if (table_->zurocoapi_RouteAttributes_destroy != nullptr)
    table_->zurocoapi_RouteAttributes_destroy(attributes);
}

void RoCoSession::routeAttributesSetCalculationTargetState(zurocoapi::RouteAttributesHandle attributes,
                                                           std::uint32_t targetState) {
  auto* set = require(table_->zurocoapi_RouteAttributes_setCalculationTargetState);
  zuerr::Status status;
  set(attributes, targetState, &status);
  zuerr::throwIfStatusIsError(status);
}

// Both URI methods return the library's 32-bit result as it is, without turning it into a bool.
std::uint32_t RoCoSession::validateTerminalURI(const char* uri) {
  zurocoapi::SessionHandle session = librarySession();
  auto* validate = require(table_->zurocoapi_validateTerminalURI);
  zuerr::Status status;
  const std::uint32_t result = validate(session, uri, &status);
  zuerr::throwIfStatusIsError(status);
  return result;
}

std::uint32_t RoCoSession::areTerminalURIsEqual(const char* first, const char* second) {
  zurocoapi::SessionHandle session = librarySession();
  auto* compare = require(table_->zurocoapi_areTerminalURIsEqual);
  zuerr::Status status;
  const std::uint32_t result = compare(session, first, second, &status);
  zuerr::throwIfStatusIsError(status);
  return result;
}

}  // namespace rocout
