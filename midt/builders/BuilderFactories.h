// Factories of the generic builders: each allocates the builder, names it, binds its accessors
// and returns it, stale and already hung under the root, for RootNode::addBuilder. A failure
// leaves no builder and no edge behind. Arguments are not checked: an empty function shows up
// only when the builder runs.
#ifndef MIDT_BUILDERS_BUILDERFACTORIES_H
#define MIDT_BUILDERS_BUILDERFACTORIES_H

#include <cstdint>
#include <type_traits>

#include "midt/builders/ActionBuilders.h"
#include "midt/builders/BinaryFunctionBuilder.h"
#include "midt/builders/DefaultEnforcer.h"
#include "midt/builders/Identity.h"
#include "midt/builders/UnaryFunctionBuilder.h"

namespace midt {

template <typename T>
DefaultEnforcerBuilder<T>* makeDefaultEnforcerBuilder(internal::DependencyInterface* root,
                                                      DesiredReaderAttributeRecruiterInterface<T>& attribute,
                                                      std::int32_t errorCode) {
  return new DefaultEnforcerBuilder<T>(root, attribute, errorCode);
}

// The copy form: the target receives the source's value each time the source changes.
template <typename In, typename Out = In>
UnaryFunctionBuilder<In, Out>* makeUnaryFunctionBuilder(internal::DependencyInterface* root,
                                                        CoercedReaderRecruiterInterface<In>& source,
                                                        CoercedWriterRecruiterInterface<Out>& target) {
  static_assert(std::is_same<In, Out>::value, "the copy form copies a value of one type");
  return new UnaryFunctionBuilder<In, Out>(root, internal::id<In>(), source, target);
}

// A null function pointer gives an empty function.
template <typename In, typename Out, typename F>
UnaryFunctionBuilder<In, Out>* makeUnaryFunctionBuilder(internal::DependencyInterface* root, F function,
                                                        CoercedReaderRecruiterInterface<In>& source,
                                                        CoercedWriterRecruiterInterface<Out>& target) {
  const typename UnaryFunctionBuilder<In, Out>::Function converted(function);
  return new UnaryFunctionBuilder<In, Out>(root, converted, source, target);
}

template <typename A, typename B, typename R, typename F>
BinaryFunctionBuilder<A, B, R>* makeBinaryFunctionBuilder(internal::DependencyInterface* root, F function,
                                                          CoercedReaderRecruiterInterface<A>& firstSource,
                                                          CoercedReaderRecruiterInterface<B>& secondSource,
                                                          CoercedWriterRecruiterInterface<R>& target) {
  const typename BinaryFunctionBuilder<A, B, R>::Function converted(function);
  return new BinaryFunctionBuilder<A, B, R>(root, converted, firstSource, secondSource, target);
}

template <typename T, typename F>
UnaryActionBuilder<T>* makeUnaryActionBuilder(internal::DependencyInterface* root,
                                              CoercedReaderRecruiterInterface<T>& source, F function) {
  const typename UnaryActionBuilder<T>::Function converted(function);
  return new UnaryActionBuilder<T>(root, converted, source);
}

template <typename A, typename B, typename F>
BinaryActionBuilder<A, B>* makeBinaryActionBuilder(internal::DependencyInterface* root,
                                                   CoercedReaderRecruiterInterface<A>& firstSource,
                                                   CoercedReaderRecruiterInterface<B>& secondSource,
                                                   F function) {
  const typename BinaryActionBuilder<A, B>::Function converted(function);
  return new BinaryActionBuilder<A, B>(root, converted, firstSource, secondSource);
}

}  // namespace midt

#endif
