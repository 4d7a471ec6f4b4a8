// Graph attributes: the attribute object, its registration and its two vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "GraphTestSupport.h"
#include "midt/DependencyAttribute.h"

namespace {

using midt::DependencyAttribute;
using midt_test::isStale;
using midt_test::names;
using midt_test::vertexOf;

// Each case builds its own registry and attribute, then checks the two vertex names. A null or
// empty channel drops the "@channel" part: id 1150053 with "" gives "1150053::Desired", and
// channel "0" gives "1150053@0::Desired". The Coerced vertex must list the Desired vertex as its
// only input.
TEST(DependencyAttribute, VertexNamesFollowIdAndChannel) {
  struct Case {
    std::int32_t id;
    const char* channel;
    const char* desired;
    const char* coerced;
  };
  const Case cases[] = {
      {1150053, nullptr, "1150053::Desired", "1150053::Coerced"},
      {1150053, "", "1150053::Desired", "1150053::Coerced"},
      {1150053, "0", "1150053@0::Desired", "1150053@0::Coerced"},
      {1150001, "1", "1150001@1::Desired", "1150001@1::Coerced"},
  };
  for (const Case& c : cases) {
    // Failures are labelled with the expected Desired name, so the failing case can be told apart.
    SCOPED_TRACE(c.desired);
    // A fresh registry per case is needed because the first two cases use one id with a null and
    // an empty channel, which name one key. A shared registry would refuse the second
    // registration.
    atat::AttributeRegistry registry = midt_test::makeRegistry();
    DependencyAttribute<double> attribute(c.id, c.channel, registry, 1.0, nullptr, nullptr);
    EXPECT_EQ(attribute.recruitDesiredDependency()->getName(), c.desired);
    EXPECT_EQ(attribute.recruitCoercedDependency()->getName(), c.coerced);
    EXPECT_EQ(names(vertexOf(attribute.recruitCoercedDependency()).getInputs()),
              std::vector<std::string>({c.desired}));
  }
}

// With no range argument, the NaN default is stored unchanged as default, desired and coerced
// value. A new attribute starts dirty, with both vertices stale, until something resolves them.
TEST(DependencyAttribute, NewAttributeIsDirtyAndHoldsItsDefaultUnchecked) {
  atat::AttributeRegistry registry = midt_test::makeRegistry();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  DependencyAttribute<double> attribute(1150053, nullptr, registry, nan, nullptr, nullptr);
  iattr::AttributeInterface<double>& object = attribute.getAttribute();
  EXPECT_TRUE(std::isnan(object.getDefault()));
  EXPECT_TRUE(std::isnan(object.readDesired()));
  EXPECT_TRUE(std::isnan(object.readCoerced()));
  EXPECT_TRUE(object.isDirty());
  EXPECT_TRUE(isStale(attribute.recruitDesiredDependency()));
  EXPECT_TRUE(isStale(attribute.recruitCoercedDependency()));
  // Every face is the attribute object itself.
  EXPECT_EQ(attribute.recruitAttribute(), &object);
  EXPECT_EQ(attribute.getCoercedReader(),
            static_cast<iattr::CoercedReaderAccessibleInterface<double>*>(&object));
  EXPECT_EQ(registry.getAttribute(1150053, ""), static_cast<iattr::AttributeBaseInterface*>(&object));
}

// One resolved attribute with a dependent vertex downstream of its Coerced vertex.
class LinkedAttribute : public ::testing::Test {
 protected:
  // The constructor makes downstream depend on the Coerced vertex and then resolves downstream.
  // That pulls Desired and Coerced clean first, so each test starts from a fully resolved chain.
  LinkedAttribute() {
    edge.associateRoot(&downstream, attribute.recruitCoercedDependency());
    downstream.resolve();
  }
  // The declaration order is required: the attribute registers itself in registry while it is
  // built, and object binds to the finished attribute.
  atat::AttributeRegistry registry = midt_test::makeRegistry();
  // Unlike the other attributes, this one is given a range, and the range refuses NaN.
  DependencyAttribute<double> attribute{1250001, "0",    registry, 1.0, &atat::nullRange<double>,
                                        nullptr, nullptr};
  iattr::AttributeInterface<double>& object = attribute.getAttribute();
  midt::Dependency downstream{"downstream"};
  // Owns the edge made in the constructor. Members are destroyed in reverse order, so the edge
  // goes before downstream and the attribute.
  midt::DependencyOwner edge;
};

// Resolving downstream reached the Desired vertex, and that cleared the attribute's dirty flag.
TEST_F(LinkedAttribute, ResolvingTheDesiredVertexClearsTheDirtyFlag) {
  EXPECT_FALSE(object.isDirty());
  EXPECT_FALSE(isStale(attribute.recruitDesiredDependency()));
  EXPECT_FALSE(downstream.isResolveRequired());
}

// One setValue sets the flag, marks both vertices stale, and floods the mark to downstream.
TEST_F(LinkedAttribute, SettingMarksTheVerticesAndEverythingDownstream) {
  object.setValue(2.0);
  EXPECT_TRUE(object.isDirty());
  EXPECT_TRUE(isStale(attribute.recruitDesiredDependency()));
  EXPECT_TRUE(isStale(attribute.recruitCoercedDependency()));
  EXPECT_TRUE(downstream.isResolveRequired());
}

// The range throws for NaN and the desired value stays 1.0. The graph is still marked, so a
// refused set costs one needless resolve rather than a missed one.
TEST_F(LinkedAttribute, ASetRefusedByTheRangeStillMarksTheGraph) {
  EXPECT_THROW(object.setValue(std::numeric_limits<double>::quiet_NaN()), zuerr::Exception);
  EXPECT_EQ(object.readDesired(), 1.0);
  EXPECT_TRUE(isStale(attribute.recruitDesiredDependency()));
  EXPECT_TRUE(downstream.isResolveRequired());
}

// setDirty(false) changes only the flag. The Desired vertex stays stale, so clearing the flag does
// not undo a set.
TEST_F(LinkedAttribute, ClearingTheFlagLeavesTheGraphAlone) {
  object.setValue(2.0);
  object.setDirty(false);
  EXPECT_FALSE(object.isDirty());
  EXPECT_TRUE(isStale(attribute.recruitDesiredDependency()));
}

// On a clean attribute propagateDirty changes nothing. It only pushes into the graph a dirty flag
// that is already set.
TEST_F(LinkedAttribute, PropagateDirtyReappliesOnlyASetFlag) {
  attribute.propagateDirty();
  EXPECT_FALSE(downstream.isResolveRequired());

  // A dirty flag set behind the graph's back (as by the base attribute) reaches it only now.
  dynamic_cast<atat::Attribute<double>&>(object).atat::Attribute<double>::setDirty(true);
  EXPECT_FALSE(downstream.isResolveRequired());
  attribute.propagateDirty();
  EXPECT_TRUE(isStale(attribute.recruitDesiredDependency()));
  EXPECT_TRUE(downstream.isResolveRequired());
}

// Channel names compare without case. "CHAN0" collides with "chan0", so the second constructor
// throws kInternal. A lookup by "Chan0" still finds the first attribute, which keeps working.
TEST(DependencyAttribute, KeyDifferingOnlyInCaseIsRefusedAndTheFirstStays) {
  atat::AttributeRegistry registry = midt_test::makeRegistry();
  DependencyAttribute<int> first(1150001, "chan0", registry, 1, nullptr, nullptr);
  try {
    DependencyAttribute<int> second(1150001, "CHAN0", registry, 2, nullptr, nullptr);
    // Reached only if the second constructor did not throw.
    FAIL() << "a second attribute under the same key";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(e.status.code, midt_test::kInternal);
  }
  EXPECT_EQ(registry.getAttribute(1150001, "Chan0"),
            static_cast<iattr::AttributeBaseInterface*>(&first.getAttribute()));
  first.getAttribute().setValue(3);
  EXPECT_EQ(first.getAttribute().readCoerced(), 3);
}

// Leaving the scope unregisters the key. If the entry was already removed by hand, destruction
// must still not throw.
TEST(DependencyAttribute, DestructionUnregistersAndToleratesAMissingEntry) {
  atat::AttributeRegistry registry = midt_test::makeRegistry();
  {
    DependencyAttribute<bool> attribute(1150072, nullptr, registry, false, nullptr, nullptr);
    EXPECT_TRUE(registry.hasAttribute(1150072, nullptr));
  }
  EXPECT_FALSE(registry.hasAttribute(1150072, nullptr));

  auto attribute =
      std::make_unique<DependencyAttribute<bool> >(1150072, nullptr, registry, false, nullptr, nullptr);
  registry.removeAttribute(attribute->getAttribute());
  EXPECT_NO_THROW(attribute.reset());
}

// first's entry is removed, and second then registers under key 7. Destroying first must not
// remove second's entry.
TEST(DependencyAttribute, DestructionLeavesAnotherAttributeUnderTheSameKey) {
  atat::AttributeRegistry registry = midt_test::makeRegistry();
  auto first = std::make_unique<DependencyAttribute<int> >(7, nullptr, registry, 0, nullptr, nullptr);
  registry.removeAttribute(first->getAttribute());
  DependencyAttribute<int> second(7, nullptr, registry, 0, nullptr, nullptr);
  first.reset();
  EXPECT_TRUE(registry.hasAttribute(7, nullptr));
}

// create registers the wrapper. Unlinked to any graph, a set only raises the flag and stores the
// value. A second create under the same key, with "" equal to a null channel, throws and leaves
// the first entry in place.
TEST(AttributeWrapper, CreateRegistersAndAnUnlinkedWrapperOnlyStoresItsFlag) {
  atat::AttributeRegistry registry = midt_test::makeRegistry();
  std::unique_ptr<iattr::AttributeInterface<zuajel_TriggerType> > created(
      midt::internal::AttributeWrapper<zuajel_TriggerType>::create(
          12235, nullptr, true, registry, zuajel_TriggerType_Analog, nullptr, nullptr, nullptr));
  EXPECT_TRUE(registry.hasAttribute(12235, nullptr));
  created->setDirty(false);
  created->setValue(zuajel_TriggerType_Digital);
  EXPECT_TRUE(created->isDirty());
  EXPECT_EQ(created->readCoerced(), zuajel_TriggerType_Digital);

  EXPECT_THROW(midt::internal::AttributeWrapper<zuajel_TriggerType>::create(
                   12235, "", true, registry, zuajel_TriggerType_Analog, nullptr, nullptr, nullptr),
               zuerr::Exception);
  EXPECT_EQ(registry.getAttribute(12235, nullptr),
            static_cast<iattr::AttributeBaseInterface*>(created.get()));
  // The entry is removed before created deletes the wrapper at the end of the test.
  registry.removeAttribute(*created);
}

// The adopting constructor takes ownership, which leaves created empty, and links the object into
// the graph. Resolving the Coerced vertex clears the flag, and a later set marks it stale.
// Destroying node unregisters the key.
TEST(DependencyAttribute, AdoptsACreatedAttributeAndLinksIt) {
  atat::AttributeRegistry registry = midt_test::makeRegistry();
  std::unique_ptr<iattr::AttributeInterface<zuajel_TriggerType> > created(
      midt::internal::AttributeWrapper<zuajel_TriggerType>::create(
          12235, nullptr, true, registry, zuajel_TriggerType_Analog, nullptr, nullptr, nullptr));
  iattr::AttributeInterface<zuajel_TriggerType>* object = created.get();
  {
    DependencyAttribute<zuajel_TriggerType> node(std::move(created), midt::AttributeKey{12235, ""}, registry);
    EXPECT_FALSE(created);
    EXPECT_EQ(node.recruitAttribute(), object);
    node.recruitCoercedDependency()->getDependency()->resolve();
    EXPECT_FALSE(object->isDirty());
    object->setValue(zuajel_TriggerType_Window);
    EXPECT_TRUE(isStale(node.recruitCoercedDependency()));
  }
  EXPECT_FALSE(registry.hasAttribute(12235, nullptr));
}

// Adopting a plain atat::Attribute rather than a created wrapper throws std::bad_cast. The failed
// constructor still removes the entry that was added by hand.
TEST(DependencyAttribute, AdoptingAnAttributeOfAnotherClassFailsAndUnregistersIt) {
  atat::AttributeRegistry registry = midt_test::makeRegistry();
  std::unique_ptr<iattr::AttributeInterface<int> > plain(
      new atat::Attribute<int>(5, nullptr, true, 0, nullptr, nullptr, nullptr));
  registry.addAttribute(*plain);
  EXPECT_THROW(DependencyAttribute<int>(std::move(plain), midt::AttributeKey{5, ""}, registry),
               std::bad_cast);
  EXPECT_FALSE(registry.hasAttribute(5, nullptr));
}

}  // namespace
