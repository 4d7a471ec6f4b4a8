// The identity function object: a unary function builder over it copies one value to another.
#ifndef MIDT_BUILDERS_IDENTITY_H
#define MIDT_BUILDERS_IDENTITY_H

#include <utility>

namespace midt {
namespace internal {

template <typename T>
struct id {
  // The argument is returned as it came in; a list is moved through, not copied.
  T operator()(T value) const { return value; }
};

}  // namespace internal
}  // namespace midt

#endif
