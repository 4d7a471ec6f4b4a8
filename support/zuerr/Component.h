#ifndef ZUERR_COMPONENT_H
#define ZUERR_COMPONENT_H

namespace zuerr {

// The component that the raise sites of the shared support code name: the shared library the
// code is linked into. Each of the three libraries defines it once ("zu4410api", "wavex4410",
// "wavex4410_aux"); the support library's own definition, "zu4410api", is a weak default for
// programs that link the support code without one of the libraries.
const char* libraryComponent() noexcept;

}  // namespace zuerr

#endif
