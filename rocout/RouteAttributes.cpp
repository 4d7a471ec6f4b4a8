/*
 * Wraps one attributes handle: created through the session at construction, given back through it
 * at destruction.
 */
#include "rocout/RouteAttributes.h"

#include "rocout/session/RoCoSessionInterface.h"

namespace rocout {

RouteAttributes::RouteAttributes(RoCoSessionInterface* session)
    : session_(session), handle_(session->routeAttributesNew()) {}

RouteAttributes::~RouteAttributes() { session_->routeAttributesDestroy(handle_); }

}  // namespace rocout
