// Turns a rule, a plain function whose parameters are accessors, into a builder of the graph.
// The adapter owns one accessor per parameter, bound in parameter order when it is built, so
// the rule runs after every value it reads and before everything that depends on a value it
// writes. The family is BuilderAdapter1 to BuilderAdapter7 and BuilderAdapter9, after the
// number of parameters; every adapter of one arity has the display name "BuilderAdapter<N>".
#ifndef ZUSDO_BUILDERS_BUILDERADAPTER_H
#define ZUSDO_BUILDERS_BUILDERADAPTER_H

#include <boost/function/function_base.hpp>
#include <cstddef>
#include <string>
#include <utility>

#include "midt/AttributeAccessors.h"
#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"
#include "midt/builders/BuilderBase.h"

namespace zusdo {
namespace internal {

// The recruiter an accessor kind is bound to.
template <typename Accessor>
struct RecruiterOf;
template <typename T>
struct RecruiterOf<midt::CoercedReaderAccessor<T> > {
  using type = midt::CoercedReaderRecruiterInterface<T>;
};
template <typename T>
struct RecruiterOf<midt::CoercedWriterAccessor<T> > {
  using type = midt::CoercedWriterRecruiterInterface<T>;
};
template <typename T>
struct RecruiterOf<midt::AttributeDesiredReaderAccessor<T> > {
  using type = midt::DesiredReaderAttributeRecruiterInterface<T>;
};
template <typename T>
struct RecruiterOf<midt::AttributeCoercedReaderAccessor<T> > {
  using type = midt::CoercedReaderAttributeRecruiterInterface<T>;
};
template <typename T>
struct RecruiterOf<midt::AttributeCoercedWriterAccessor<T> > {
  using type = midt::CoercedWriterAttributeRecruiterInterface<T>;
};

template <std::size_t I, typename Accessor>
struct AccessorSlot {
  AccessorSlot(midt::DependencyEnabledInterface* builder, typename RecruiterOf<Accessor>::type& recruiter)
      : accessor(builder, recruiter) {}
  Accessor accessor;
};

// The accessors as bases, one per parameter: built first to last, so a failure at accessor k
// takes accessors k-1 down to 1 apart again; destroyed last to first.
template <typename Indices, typename... Accessors>
struct AccessorSlots;
template <std::size_t... I, typename... Accessors>
struct AccessorSlots<std::index_sequence<I...>, Accessors...> : AccessorSlot<I, Accessors>... {
  AccessorSlots(midt::DependencyEnabledInterface* builder,
                typename RecruiterOf<Accessors>::type&... recruiters)
      : AccessorSlot<I, Accessors>(builder, recruiters)... {}

  template <typename Rule>
  void call(Rule rule) {
    rule(static_cast<AccessorSlot<I, Accessors>&>(*this).accessor...);
  }
};

std::string builderAdapterName(std::size_t arity);

}  // namespace internal

template <typename F>
class BuilderAdapter;

template <typename... Accessors>
class BuilderAdapter<void (*)(Accessors&...)> : public midt::BuilderBase {
 public:
  using Rule = void (*)(Accessors&...);
  static constexpr std::size_t arity = sizeof...(Accessors);
  static_assert(arity >= 1 && arity <= 9 && arity != 8, "adapters exist for 1 to 7 and 9 parameters");

  // root: the vertex of the root the adapter belongs to; one recruiter per parameter, in order.
  BuilderAdapter(midt::internal::DependencyInterface* root,
                 typename internal::RecruiterOf<Accessors>::type&... recruiters, Rule f)
      : BuilderBase(root, internal::builderAdapterName(arity)),
        accessors(dependencyEnabled, recruiters...),
        rule(f) {}

  // Calls the rule with the accessors, first to last; the rule's exceptions pass unchanged and
  // leave the adapter stale. A null rule throws boost::bad_function_call.
  void resolve() override {
    if (rule == nullptr) throw boost::bad_function_call();
    accessors.call(rule);
  }

 private:
  internal::AccessorSlots<std::index_sequence_for<Accessors...>, Accessors...> accessors;
  Rule rule;
};

namespace internal {

// The adapter of a rule, refused at compile time when the rule does not take N accessors.
template <std::size_t N, typename F>
struct AdapterOfArity {
  static_assert(BuilderAdapter<F>::arity == N, "the rule's accessor count does not match the adapter");
  using type = BuilderAdapter<F>;
};

template <typename... Accessors>
using RuleOf = void (*)(Accessors&...);

}  // namespace internal

template <typename F>
using BuilderAdapter1 = typename internal::AdapterOfArity<1, F>::type;
template <typename F>
using BuilderAdapter2 = typename internal::AdapterOfArity<2, F>::type;
template <typename F>
using BuilderAdapter3 = typename internal::AdapterOfArity<3, F>::type;
template <typename F>
using BuilderAdapter4 = typename internal::AdapterOfArity<4, F>::type;
template <typename F>
using BuilderAdapter5 = typename internal::AdapterOfArity<5, F>::type;
template <typename F>
using BuilderAdapter6 = typename internal::AdapterOfArity<6, F>::type;
template <typename F>
using BuilderAdapter7 = typename internal::AdapterOfArity<7, F>::type;
template <typename F>
using BuilderAdapter9 = typename internal::AdapterOfArity<9, F>::type;

// A new adapter for the rule, stale and hung under the root, for RootNode::addBuilder; the rule
// comes before the recruiters here. A failure leaves no adapter and no edge behind.
template <typename... Accessors>
BuilderAdapter<internal::RuleOf<Accessors...> >* makeBuilderAdapter(
    midt::internal::DependencyInterface* root, void (*rule)(Accessors&...),
    typename internal::RecruiterOf<Accessors>::type&... recruiters) {
  return new BuilderAdapter<internal::RuleOf<Accessors...> >(root, recruiters..., rule);
}

// The same, one factory per arity: a rule of another arity does not compile.
template <typename... Accessors>
BuilderAdapter1<internal::RuleOf<Accessors...> >* makeBuilderAdapter1(
    midt::internal::DependencyInterface* root, void (*rule)(Accessors&...),
    typename internal::RecruiterOf<Accessors>::type&... recruiters) {
  return makeBuilderAdapter(root, rule, recruiters...);
}
// For a rule over (CR, CW) and the like: root, rule, source, target.
template <typename... Accessors>
BuilderAdapter2<internal::RuleOf<Accessors...> >* makeBuilderAdapter2(
    midt::internal::DependencyInterface* root, void (*rule)(Accessors&...),
    typename internal::RecruiterOf<Accessors>::type&... recruiters) {
  return makeBuilderAdapter(root, rule, recruiters...);
}
template <typename... Accessors>
BuilderAdapter3<internal::RuleOf<Accessors...> >* makeBuilderAdapter3(
    midt::internal::DependencyInterface* root, void (*rule)(Accessors&...),
    typename internal::RecruiterOf<Accessors>::type&... recruiters) {
  return makeBuilderAdapter(root, rule, recruiters...);
}
template <typename... Accessors>
BuilderAdapter4<internal::RuleOf<Accessors...> >* makeBuilderAdapter4(
    midt::internal::DependencyInterface* root, void (*rule)(Accessors&...),
    typename internal::RecruiterOf<Accessors>::type&... recruiters) {
  return makeBuilderAdapter(root, rule, recruiters...);
}
template <typename... Accessors>
BuilderAdapter5<internal::RuleOf<Accessors...> >* makeBuilderAdapter5(
    midt::internal::DependencyInterface* root, void (*rule)(Accessors&...),
    typename internal::RecruiterOf<Accessors>::type&... recruiters) {
  return makeBuilderAdapter(root, rule, recruiters...);
}
template <typename... Accessors>
BuilderAdapter6<internal::RuleOf<Accessors...> >* makeBuilderAdapter6(
    midt::internal::DependencyInterface* root, void (*rule)(Accessors&...),
    typename internal::RecruiterOf<Accessors>::type&... recruiters) {
  return makeBuilderAdapter(root, rule, recruiters...);
}
template <typename... Accessors>
BuilderAdapter7<internal::RuleOf<Accessors...> >* makeBuilderAdapter7(
    midt::internal::DependencyInterface* root, void (*rule)(Accessors&...),
    typename internal::RecruiterOf<Accessors>::type&... recruiters) {
  return makeBuilderAdapter(root, rule, recruiters...);
}
template <typename... Accessors>
BuilderAdapter9<internal::RuleOf<Accessors...> >* makeBuilderAdapter9(
    midt::internal::DependencyInterface* root, void (*rule)(Accessors&...),
    typename internal::RecruiterOf<Accessors>::type&... recruiters) {
  return makeBuilderAdapter(root, rule, recruiters...);
}

}  // namespace zusdo

#endif
