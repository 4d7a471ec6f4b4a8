// The parsed-attribute container and the facades over its records.
#include "impexp/JSONAttributeContainer.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "ImpexpTestSupport.h"
#include "impexp/JSONAttributeFacade.h"

namespace {

using impexp_test::code;
using impexp_test::idUsage;
using impexp_test::raised;

// The container is built over the fixture's own record vector and the factory over the container,
// so tests can read records directly and push foreign records into it. Member order matters
// because each later member takes the address of the one declared before it.
struct Container : ::testing::Test {
  impexp::AttributeRecords records;
  impexp::JSONAttributeContainer container{&records};
  impexp::JSONAttributeFacadeFactory facades{&container};
};

// Type codes 0, 3, 6, 12 and 14 are not among the known ones, so add stores nothing for them and
// size stays at 2. Lookup by key matches both id and channel: {3, ""} is absent even though id 3
// exists with channel "1".
TEST_F(Container, RecordsKeepInsertionOrderAndUnknownTypesAddNothing) {
  container.add({3, "1"}, impexp::kTypeViReal64, "c");
  container.add({1, ""}, impexp::kTypeViInt32, "a");
  for (std::int32_t type : {0, 3, 6, 12, 14}) container.add({9, ""}, type, "x");
  ASSERT_EQ(container.size(), 2u);
  EXPECT_EQ(container.keyAt(0), (impexp::AttributeKey{3, "1"}));
  EXPECT_EQ(container.keyAt(1), (impexp::AttributeKey{1, ""}));
  EXPECT_EQ(container.getName({3, "1"}), "c");
  EXPECT_EQ(container.getType({1, ""}), impexp::kTypeViInt32);
  EXPECT_FALSE(container.contains({9, ""}));
  EXPECT_FALSE(container.contains({3, ""}));

  // Index 2 equals size, the first invalid index; keyAt refuses it with an out-of-range error
  // raised from the container's source.
  const auto outOfRange = impexp_test::refusal([&] { container.keyAt(2); });
  EXPECT_EQ(outOfRange.code, code(0xBFFA916E));
  EXPECT_EQ(outOfRange.elaboration, raised("zumxl::kErrorOutOfRange", "impexp/JSONAttributeContainer.cpp",
                                           impexp_test::comment("Index out of range for attributeVector.")));
  // A keyed read of an absent key is refused with a different code, and its elaboration records
  // the id 9 through idUsage.
  const auto missing = impexp_test::refusal([&] { container.getType({9, ""}); });
  EXPECT_EQ(missing.code, code(0xBFFA000C));
  EXPECT_EQ(missing.elaboration, raised("(((-2147483647L-1) + 0x3FFA0000L) + 0x0C)",
                                        "impexp/JSONAttributeContainer.cpp", idUsage(9)));
}

// add never replaces a record with an equal key; both are kept. set and getName by key act on the
// first one only, so the second keeps no value.
TEST_F(Container, DuplicateKeysAppendAndKeyedAccessReachesTheFirst) {
  container.add({5, "A"}, impexp::kTypeViInt32, "first");
  container.add({5, "A"}, impexp::kTypeViInt32, "second");
  container.set<std::int32_t>({5, "A"}, 42);
  ASSERT_EQ(container.size(), 2u);
  EXPECT_EQ(container.keyAt(1), (impexp::AttributeKey{5, "A"}));
  EXPECT_EQ(container.getName({5, "A"}), "first");
  // The reference form of dynamic_cast throws std::bad_cast when the record is not a
  // JSONAttribute<std::int32_t>, so a wrong record type fails the test instead of yielding null.
  auto& first = dynamic_cast<impexp::JSONAttribute<std::int32_t>&>(*records[0]);
  auto& second = dynamic_cast<impexp::JSONAttribute<std::int32_t>&>(*records[1]);
  EXPECT_EQ(first.value(), 42);
  EXPECT_FALSE(second.hasValue());
  // isSet and hasValue answer different questions: a freshly added record is set even though it
  // holds no value.
  EXPECT_TRUE(second.isSet());
  // Channels differing in case are different keys.
  EXPECT_FALSE(container.contains({5, "a"}));
}

// Typed accessors cast to the record's real type, so using int32 on a real64 record throws
// std::bad_cast for both reading and writing. Reading a record that was never given a value
// overwrites the output with zero (0.0, nullptr) instead of leaving the caller's 7 or &i.
TEST_F(Container, TypeMismatchIsABadCastAndAnUnsetValueReadsAsZero) {
  container.add({4, ""}, impexp::kTypeViReal64, "r");
  std::int32_t i = 7;
  EXPECT_THROW(container.getViInt32({4, ""}, &i), std::bad_cast);
  EXPECT_THROW(container.setViInt32({4, ""}, &i), std::bad_cast);
  double d = 7;
  container.getViReal64({4, ""}, &d);
  EXPECT_EQ(d, 0.0);
  container.add({10, ""}, impexp::kTypeViAddr, "p");
  void* p = &i;
  container.getViAddr({10, ""}, &p);
  EXPECT_EQ(p, nullptr);
}

// Each check makes two separate facades over one key. A write through one is seen through the
// other and by container.get, so every facade reaches the same stored record.
TEST_F(Container, EveryTypeRoundTripsThroughTwoFacadesOfOneKey) {
  container.add({1, ""}, impexp::kTypeViInt32, "i32");
  container.add({2, ""}, impexp::kTypeViInt64, "i64");
  container.add({4, ""}, impexp::kTypeViReal64, "r");
  container.add({5, ""}, impexp::kTypeViString, "s");
  container.add({11, ""}, impexp::kTypeViSession, "u");
  container.add({13, ""}, impexp::kTypeViBoolean, "b");
  container.add({10, ""}, impexp::kTypeViAddr, "p");
  auto check = [&](std::uint32_t id, auto value) {
    using T = decltype(value);
    // dynamic_pointer_cast yields null when the factory built a facade of another value type. The
    // ASSERT_TRUE below then returns from the lambda only, not from the test.
    const auto a = std::dynamic_pointer_cast<impexp::IviAttributeInterface<T>>(facades.createFacade({id, ""}));
    const auto b = std::dynamic_pointer_cast<impexp::IviAttributeInterface<T>>(facades.createFacade({id, ""}));
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->isSet());
    EXPECT_EQ(a->getKey(), (impexp::AttributeKey{id, ""}));
    a->setValue(value);
    EXPECT_EQ(b->getValue(), value);
    EXPECT_EQ(container.get<T>({id, ""}), value);
  };
  check(1, std::int32_t{-5});
  // These values test the type limits: -1099511627776 needs more than 32 bits, the session value
  // is the largest uint32, and 256 does not fit in one byte.
  check(2, std::int64_t{-1099511627776});
  check(4, 2.5);
  check(5, std::string("text"));
  check(11, std::uint32_t{4294967295u});
  check(13, std::uint16_t{256});
  int x = 0;
  check(10, static_cast<void*>(&x));
  EXPECT_EQ(facades.createFacade({13, ""})->getName(), "b");
  EXPECT_EQ(facades.createFacade({13, ""})->getType(), impexp::kTypeViBoolean);
}

// The factory and the direct facade constructor refuse an absent key with the same code. The
// direct path raises from the facade's own source, and its usage records only the id, not the
// channel "0".
TEST_F(Container, FacadesRefuseKeysTheContainerLacksAndUnknownTypeCodes) {
  const auto missing = impexp_test::refusal([&] { facades.createFacade({8, ""}); });
  EXPECT_EQ(missing.code, code(0xBFFA000C));
  EXPECT_EQ(missing.elaboration, raised("(((-2147483647L-1) + 0x3FFA0000L) + 0x0C)",
                                        "impexp/JSONAttributeContainer.cpp", idUsage(8)));
  const auto direct = impexp_test::refusal([&] { impexp::JSONAttributeFacade<double> f(&container, {8, "0"}); });
  EXPECT_EQ(direct.elaboration, raised("(((-2147483647L-1) + 0x3FFA0000L) + 0x0C)", "impexp/JSONAttributeFacade.cpp",
                                       idUsage(8)));

  // A record whose type code the table lacks: only a foreign record can carry one.
  struct Odd : impexp::IviAttributeBaseInterface {
    impexp::AttributeKey getKey() const override { return {6, ""}; }
    std::string getName() const override { return "odd"; }
    std::int32_t getType() const override { return 6; }
    bool isSet() const override { return true; }
  };
  // The foreign record carries type code 6, which add never stores. Pushing it straight into the
  // vector makes the factory meet a type it cannot map, so it raises a software fault.
  records.push_back(std::make_unique<Odd>());
  const auto odd = impexp_test::refusal([&] { facades.createFacade({6, ""}); });
  EXPECT_EQ(odd.code, code(0xBFFA9178));
  EXPECT_EQ(odd.elaboration, raised("zumxl::kErrorSoftwareFault", "impexp/JSONAttributeFacade.cpp",
                                    impexp_test::comment("Unknown type when creating attribute facade!")));
}

}  // namespace
