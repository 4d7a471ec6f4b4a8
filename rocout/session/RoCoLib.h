/*
 * Lists every function of the route-control library once, in one X-macro, and expands that list
 * into two matching shapes. The first is an abstract interface with a bound test and a forwarding
 * call per function. The second is a final class holding one nullable function pointer per
 * function, plus the overrides that test it and call through it. The session code expands the same
 * list again, to count the entries against kFunctionCount and to bind each pointer by its C name,
 * so the list is the single place where a library function is added or removed. Nothing here loads
 * or resolves anything, and until an entry is bound its isBound_ test returns false.
 */
#pragma once
// The binding table of the route-control library "libzurocoapi.so.1": one address per
// library function, all null until bound. The table order is the binding order.

#include <cstdint>

#include "rocout/session/RoCoHandles.h"

namespace zuerr {
// Only pointers to Status appear in the signatures below, so a forward declaration is enough and
// this header does not need the error library's definitions; code that creates a Status or reads
// its fields includes the full type itself.
struct Status;
}

namespace zurocoapi {
namespace dynlib {

// X(name, result, parameters, arguments) for each function of the library, in table order;
// the C name is "zurocoapi_" + name. Every function that reports a status takes the caller's
// record (created empty) last.
// clang-format off
#define ZUROCOAPI_FUNCTIONS(X)                                                                              \
  X(createSession, SessionHandle, (zuerr::Status* status), (status))                                       \
  X(createRemoteSession, SessionHandle, (const char* host, zuerr::Status* status), (host, status))         \
  X(createImmediateSession, SessionHandle, (zuerr::Status* status), (status))                              \
  X(destroySession, void, (SessionHandle session), (session))                                               \
  X(calculateRoute, std::uint32_t, (SessionHandle session, const char* source, const char* destination,     \
    RouteAttributesHandle attributes, zuerr::Status* status), (session, source, destination, attributes, status)) \
  X(reserveRoute, void, (SessionHandle session, std::uint32_t routeId, zuerr::Status* status),              \
    (session, routeId, status))                                                                             \
  X(programRoute, void, (SessionHandle session, std::uint32_t routeId, zuerr::Status* status),              \
    (session, routeId, status))                                                                             \
  X(unprogramRoute, void, (SessionHandle session, std::uint32_t routeId, zuerr::Status* status),            \
    (session, routeId, status))                                                                             \
  X(unreserveRoute, void, (SessionHandle session, std::uint32_t routeId, zuerr::Status* status),            \
    (session, routeId, status))                                                                             \
  X(destroyRoute, void, (SessionHandle session, std::uint32_t routeId, zuerr::Status* status),              \
    (session, routeId, status))                                                                             \
  X(destroyImmediateRoute, void, (SessionHandle session, const char* first, const char* second,             \
    zuerr::Status* status), (session, first, second, status))                                               \
  X(destroyAllImmediateRoutes, void, (SessionHandle session, zuerr::Status* status), (session, status))     \
  X(destroyImmediateRoutesOnDevice, void, (SessionHandle session, const char* device, zuerr::Status* status), \
    (session, device, status))                                                                              \
  X(destroyImmediateRoutesFromSource, void, (SessionHandle session, const char* source,                     \
    zuerr::Status* status), (session, source, status))                                                      \
  X(destroyImmediateRoutesToDest, void, (SessionHandle session, const char* destination,                    \
    zuerr::Status* status), (session, destination, status))                                                 \
  X(showRoute, char*, (SessionHandle session, std::uint32_t routeId, zuerr::Status* status),                \
    (session, routeId, status))                                                                             \
  X(getRouteInfo, char*, (SessionHandle session, std::uint32_t routeId, zuerr::Status* status),             \
    (session, routeId, status))                                                                             \
  X(DeviceContainer_begin, DeviceIteratorHandle, (DeviceContainerHandle container), (container))            \
  X(DeviceIterator_next, void, (DeviceIteratorHandle* iterator), (iterator))                                \
  X(DeviceIterator_getTerminalContainer, TerminalContainerHandle, (DeviceContainerHandle container,         \
    DeviceIteratorHandle iterator, zuerr::Status* status), (container, iterator, status))                   \
  X(DeviceIterator_getDeviceName, const char*, (DeviceContainerHandle container,                            \
    DeviceIteratorHandle iterator, zuerr::Status* status), (container, iterator, status))                   \
  X(DeviceIterator_isEnd, bool, (DeviceContainerHandle container, DeviceIteratorHandle iterator),           \
    (container, iterator))                                                                                  \
  X(DeviceContainer_destroy, void, (DeviceContainerHandle container), (container))                          \
  X(getSystemChangeNumber, std::uint64_t, (SessionHandle session, zuerr::Status* status), (session, status)) \
  X(hasTerminalInformationChanged, std::uint32_t, (SessionHandle session, std::uint64_t changeNumber,       \
    zuerr::Status* status), (session, changeNumber, status))                                                \
  X(getRoutableDevices, DeviceContainerHandle, (SessionHandle session, zuerr::Status* status),              \
    (session, status))                                                                                      \
  X(getTerminalNamesAndAttributesForDevice, TerminalContainerHandle, (SessionHandle session,                \
    const char* device, const char* const* attributeNames, zuerr::Status* status),                          \
    (session, device, attributeNames, status))                                                              \
  X(destroyStringArray, void, (char** strings), (strings))                                                  \
  X(destroyString, void, (char* string), (string))                                                          \
  X(resetTerminal, void, (SessionHandle session, const char* terminal, const char* resetState,              \
    zuerr::Status* status), (session, terminal, resetState, status))                                        \
  X(calculateResetTerminal, std::uint32_t, (SessionHandle session, const char* first, const char* second,   \
    zuerr::Status* status), (session, first, second, status))                                               \
  X(validateTerminalURI, std::uint32_t, (SessionHandle session, const char* uri, zuerr::Status* status),    \
    (session, uri, status))                                                                                 \
  X(areTerminalURIsEqual, std::uint32_t, (SessionHandle session, const char* first, const char* second,     \
    zuerr::Status* status), (session, first, second, status))                                               \
  X(TerminalContainer_begin, TerminalIteratorHandle, (TerminalContainerHandle container), (container))      \
  X(TerminalIterator_next, void, (TerminalIteratorHandle* iterator), (iterator))                            \
  X(TerminalIterator_isEnd, bool, (TerminalContainerHandle container, TerminalIteratorHandle iterator),     \
    (container, iterator))                                                                                  \
  X(TerminalContainer_destroy, void, (TerminalContainerHandle container), (container))                      \
  X(TerminalIterator_getStringAttribute, const char*, (TerminalContainerHandle container,                   \
    TerminalIteratorHandle iterator, const char* name, zuerr::Status* status),                              \
    (container, iterator, name, status))                                                                    \
  X(TerminalIterator_getBoolAttribute, std::uint32_t, (TerminalContainerHandle container,                   \
    TerminalIteratorHandle iterator, const char* name, zuerr::Status* status),                              \
    (container, iterator, name, status))                                                                    \
  X(RouteAttributes_new, RouteAttributesHandle, (zuerr::Status* status), (status))                          \
  X(RouteAttributes_destroy, void, (RouteAttributesHandle attributes), (attributes))                        \
  X(RouteAttributes_getConstraints, RouteConstraintsHandle, (RouteAttributesHandle attributes,              \
    zuerr::Status* status), (attributes, status))                                                           \
  X(RouteAttributes_getSourceConstraints, RouteConstraintsHandle, (RouteAttributesHandle attributes,        \
    zuerr::Status* status), (attributes, status))                                                           \
  X(RouteAttributes_getDestinationConstraints, RouteConstraintsHandle, (RouteAttributesHandle attributes,   \
    zuerr::Status* status), (attributes, status))                                                           \
  X(RouteAttributes_setLifetime, void, (RouteAttributesHandle attributes, std::uint32_t lifetime,           \
    zuerr::Status* status), (attributes, lifetime, status))                                                 \
  X(RouteAttributes_setCalculationTargetState, void, (RouteAttributesHandle attributes,                     \
    std::uint32_t state, zuerr::Status* status), (attributes, state, status))                               \
  X(RouteAttributes_setForceMultiDeviceRoute, void, (RouteAttributesHandle attributes, std::uint32_t force, \
    zuerr::Status* status), (attributes, force, status))                                                    \
  X(RouteAttributes_setOwnerName, void, (RouteAttributesHandle attributes, const char* owner,               \
    zuerr::Status* status), (attributes, owner, status))                                                    \
  X(RouteConstraints_setBoolConstraint, void, (RouteConstraintsHandle constraints, const char* name,        \
    std::uint32_t value, zuerr::Status* status), (constraints, name, value, status))                        \
  X(RouteConstraints_setStringConstraint, void, (RouteConstraintsHandle constraints, const char* name,      \
    const char* value, zuerr::Status* status), (constraints, name, value, status))                          \
  X(RouteAttributes_getOptionalModifiers, RouteModifiersHandle, (RouteAttributesHandle attributes,          \
    zuerr::Status* status), (attributes, status))                                                           \
  X(RouteAttributes_getRequiredModifiers, RouteModifiersHandle, (RouteAttributesHandle attributes,          \
    zuerr::Status* status), (attributes, status))                                                           \
  X(RouteAttributes_getDestinationRequiredModifiers, RouteModifiersHandle, (RouteAttributesHandle attributes, \
    zuerr::Status* status), (attributes, status))                                                           \
  X(RouteModifiers_setBoolModifier, void, (RouteModifiersHandle modifiers, const char* name,                \
    std::uint32_t value, zuerr::Status* status), (modifiers, name, value, status))                          \
  X(RouteModifiers_setStringModifier, void, (RouteModifiersHandle modifiers, const char* name,              \
    const char* value, zuerr::Status* status), (modifiers, name, value, status))                            \
  X(initiateDeviceReset, void, (SessionHandle session, const char* device, zuerr::Status* status),          \
    (session, device, status))                                                                              \
  X(completeDeviceReset, void, (SessionHandle session, const char* device, zuerr::Status* status),          \
    (session, device, status))
// clang-format on

// For each function: whether it is bound, and a call that forwards the arguments unchanged.
class RoCoLibInterface {
 public:
  // Virtual so that an object deleted through this interface runs the concrete table's destructor;
  // the interface itself holds no data.
  virtual ~RoCoLibInterface() = default;

// For each entry this declares two pure virtual members: isBound_<name>, which is noexcept, and
// <name>, whose parameter list is the entry's parenthesised parameters pasted in as they stand, so
// names and types match the C function exactly. The arguments part of the entry is not used here.
// The reserveRoute entry, for example, becomes isBound_reserveRoute() and
// reserveRoute(SessionHandle session, std::uint32_t routeId, zuerr::Status* status), both const,
// so a const reference to the table can test and call every function.
#define ZUROCOAPI_DECLARE_OPERATIONS(name, result, parameters, arguments) \
  virtual bool isBound_##name() const noexcept = 0;                       \
  virtual result name parameters const = 0;
  // Expands the list in table order, two pure virtuals per entry. The session's static_assert
  // holds the list at kFunctionCount entries, so there are 114 of them, and any class other than
  // RoCoLib that derives from this interface must override every one of them before it can be
  // instantiated.
  ZUROCOAPI_FUNCTIONS(ZUROCOAPI_DECLARE_OPERATIONS)
#undef ZUROCOAPI_DECLARE_OPERATIONS
};

// Holds the bindings themselves as public data members named zurocoapi_<name>, the C name of the
// function. The binder can therefore take each member by reference and store the resolved address
// in it, and the session can test and call a pointer directly instead of going through a virtual
// call. The session code names this exact type when it binds, and its members are generated only
// from the list.
class RoCoLib final : public RoCoLibInterface {
 public:
  // The number of functions in the table.
  static constexpr int kFunctionCount = 57;

// Per entry: a function pointer member initialised to nullptr, a bound test that compares it with
// nullptr, and an override that calls through it with the entry's arguments pasted after the
// pointer name. The arguments list must name exactly the parameters of the parameters list, or the
// override does not compile. For destroySession this yields
// void(*zurocoapi_destroySession)(SessionHandle session) = nullptr and an override whose body is
// return zurocoapi_destroySession(session). Returning a void expression from a void function is
// allowed, so one form serves every result type.
#define ZUROCOAPI_DEFINE_OPERATIONS(name, result, parameters, arguments)                \
  result(*zurocoapi_##name) parameters = nullptr;                                       \
  bool isBound_##name() const noexcept override { return zurocoapi_##name != nullptr; } \
  result name parameters const override { return zurocoapi_##name arguments; }
  // Members are declared in list order, so the pointers sit in the same order in which the session
  // binds them. Adding a function takes one X entry with its C signature and raising
  // kFunctionCount by one, so that the session's static_assert still holds. The interface members,
  // the pointer, the bound test, the forwarding call and the binding under the name
  // zurocoapi_<name> all follow from the entry.
  ZUROCOAPI_FUNCTIONS(ZUROCOAPI_DEFINE_OPERATIONS)
#undef ZUROCOAPI_DEFINE_OPERATIONS
};

}  // namespace dynlib
}  // namespace zurocoapi
