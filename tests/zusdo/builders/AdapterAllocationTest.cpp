// An adapter's resolution allocates nothing: it is one call through the rule pointer, and each
// read or write one virtual call into a node or an attribute. This executable replaces the
// global allocation functions to count the allocations made while adapters resolve.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "midt/DependencyAttribute.h"
#include "midt/GraphTestSupport.h"
#include "midt/IntermediateNode.h"
#include "midt/RootNode.h"
#include "zusdo/builders/BuilderAdapter.h"
#include "zusdo/builders/ClockingBuilders.h"
#include "zusdo/builders/HorizontalBuilders.h"

namespace {

// Set only around a single adapter's resolve, so allocations made by gtest or during graph set-up
// are not counted.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

// Every replaced operator new comes through here. A zero size is raised to 1 because malloc(0) may
// return null, and operator new must return a unique non-null pointer. Relaxed ordering is enough
// because the counter is written and read on the thread that resolves.
void* allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// The nothrow forms turn the bad_alloc from allocate into a null return.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
// Every allocation came from malloc, so each delete form, the sized ones included, hands the
// pointer to free and ignores the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A node seeded with a coerced value at construction, so the rules have inputs before any builder
// writes them.
template <typename T>
struct Node : midt::IntermediateNode<T> {
  explicit Node(const std::string& name, const T& value = T()) : midt::IntermediateNode<T>(name) {
    this->getCoercedWriter()->writeCoerced(value);
  }
};

// The counter is zeroed first so earlier counts don't leak in. Only the adapter's own resolve runs
// while counting, not the root's.
template <typename Adapter>
long allocationsOf(Adapter* adapter) {
  allocations = 0;
  counting = true;
  adapter->resolve();
  counting = false;
  return allocations;
}

TEST(AdapterAllocation, ResolvingAnAdapterNeverAllocates) {
  atat::AttributeRegistry registry = midt_test::makeRegistry();
  Node<double> requested("User Requested Sample Rate", 100e6), adc("ADC Sample Rate", 250e6);
  Node<int> maximum("Maximum Allowable Decimation", 65535), decimation("Internal Decimation Factor");
  Node<bool> external("External Sample Clock In Use", false);
  Node<double> onboard("Onboard Sample Clock Rate", 250e6);
  midt::DependencyAttribute<double> period(12380, nullptr, registry, 0.0, nullptr, nullptr);
  midt::DependencyAttribute<double> position(1250011, nullptr, registry, 50.0, nullptr, nullptr);
  Node<long> length("Actual Record Length", 1000);
  Node<unsigned long> pre("pre"), post("post");
  midt::RootNode root("Verify Root Node");
  auto* decimationRule = zusdo::makeBuilderAdapter5(&root.getDependency(), &zusdo::decimationForRequestedRate,
                                                    requested, maximum, external, adc, decimation);
  auto* periodRule = zusdo::makeBuilderAdapter2(&root.getDependency(),
                                                &zusdo::periodFromOnboardSampleClockRate, onboard, period);
  auto* positionRule =
      zusdo::makeBuilderAdapter1(&root.getDependency(), &zusdo::checkReferencePosition, position);
  auto* splitRule = zusdo::makeBuilderAdapter4(&root.getDependency(), &zusdo::splitRecordByReferencePosition,
                                               position, length, pre, post);
  root.addBuilder(decimationRule);
  root.addBuilder(periodRule);
  root.addBuilder(positionRule);
  root.addBuilder(splitRule);
  // The first full resolution is left uncounted. After it, each adapter is resolved again on its
  // own and must allocate nothing.
  root.resolve();  // the first resolution may set up whatever the graph needs

  EXPECT_EQ(0, allocationsOf(decimationRule));
  EXPECT_EQ(0, allocationsOf(periodRule));
  EXPECT_EQ(0, allocationsOf(positionRule));
  EXPECT_EQ(0, allocationsOf(splitRule));
  // 100e6 is requested from a 250e6 ADC. The largest decimation that still reaches it is 2
  // (125e6), because 3 would give only 83.3e6. A reference position of 50 splits the 1000-sample
  // record into 500 samples before the trigger.
  EXPECT_EQ(2, decimation.getCoercedReader()->readCoerced());
  EXPECT_EQ(500u, pre.getCoercedReader()->readCoerced());
}

}  // namespace
