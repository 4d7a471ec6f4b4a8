// Load-time statics of the device API library: its component name, written into every
// elaboration it raises (also by the support code linked into it), and its trace object over
// the console destination, built at load and destroyed at unload.
#include "source/zu4410API/library.h"

#include "support/zuerr/Component.h"

const char* zuerr::libraryComponent() noexcept { return "zu4410api"; }

namespace zu4410API::nZUAPAL000 {
namespace {

tConsoleTraceDestination consoleTraceDestination;
tTrace libraryTraceObject(&consoleTraceDestination);

}  // namespace

const tTrace& libraryTrace() noexcept { return libraryTraceObject; }

}  // namespace zu4410API::nZUAPAL000
