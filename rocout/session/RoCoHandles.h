#pragma once
// Handles of the route-control library. They are opaque pointer-sized values owned by the
// library; this system stores and passes them, never looks into them.

namespace zurocoapi {

struct SessionOpaque;
struct RouteAttributesOpaque;
struct RouteConstraintsOpaque;
struct RouteModifiersOpaque;
struct TerminalContainerOpaque;
struct TerminalIteratorOpaque;
struct DeviceContainerOpaque;
struct DeviceIteratorOpaque;

using SessionHandle = SessionOpaque*;
using RouteAttributesHandle = RouteAttributesOpaque*;
using RouteConstraintsHandle = RouteConstraintsOpaque*;
using RouteModifiersHandle = RouteModifiersOpaque*;
using TerminalContainerHandle = TerminalContainerOpaque*;
using TerminalIteratorHandle = TerminalIteratorOpaque*;
using DeviceContainerHandle = DeviceContainerOpaque*;
using DeviceIteratorHandle = DeviceIteratorOpaque*;

}  // namespace zurocoapi
