/*
 * Checks the table that maps screen names to factories and type tests. A screen is registered by
 * class or with a typed factory, then made through the matching call. The registry is static and
 * shared, so each test starts and ends with it empty and strict.
 */
#include <gtest/gtest.h>

#include "core/screens/ScreenRegistry.h"

using namespace core;

namespace {

// Keeps the parameters it is handed, so a test can see that a registered class receives the
// dictionary given to make.
class Review : public ui::ViewController {
  public:
    void setParamDict(ns::Dictionary d) { params = std::move(d); }
    ns::Dictionary params;
};

// A controller type that is never registered, used as the negative case for is.
class Other : public ui::ViewController {};

class ScreenRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ScreenRegistry::clear();
        ScreenRegistry::setStrict(true);
    }
    void TearDown() override {
        ScreenRegistry::clear();
        ScreenRegistry::setStrict(true);
    }
};

TEST_F(ScreenRegistryTest, ARegisteredClassIsMadeWithTheParametersAndToldApart) {
    // One registration supplies both the factory used by make and the type test used by is.
    ScreenRegistry::setClass<Review>(ScreenName::RegistrationReview);
    auto made = ScreenRegistry::make(ScreenName::RegistrationReview, ns::Dictionary{{"k", "v"}});
    auto* review = dynamic_cast<Review*>(made.get());
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->params["k"].str(), "v");
    EXPECT_TRUE(ScreenRegistry::is(ScreenName::RegistrationReview, *review));
    EXPECT_FALSE(ScreenRegistry::is(ScreenName::RegistrationReview, Other()));
}

TEST_F(ScreenRegistryTest, AnUnsetScreenStopsAStrictProgramWithItsName) {
    // The death checks run the statement in a child process and match its error output, so the
    // test itself goes on afterwards.
    EXPECT_DEATH(ScreenRegistry::make(ScreenName::LimitRaiseHub), "no factory for LimitRaiseHub");
    EXPECT_DEATH(ScreenRegistry::is(ScreenName::LimitsQuery, Other()), "no test for LimitsQuery");
}

TEST_F(ScreenRegistryTest, TypedArgumentsReachTheFactoryAndOtherTypesAreAWiringFault) {
    struct Order {
        std::string id;
    };
    std::string seen;
    // The argument type is part of the registration: only makeWith called with an Order reaches
    // this factory.
    ScreenRegistry::setWith<Order>(ScreenName::TaskReview, [&](const Order& o) {
        seen = o.id;
        return std::make_shared<Review>();
    });
    EXPECT_TRUE(ScreenRegistry::makeWith(ScreenName::TaskReview, Order{"A-1"}));
    EXPECT_EQ(seen, "A-1");
    // The same text as a bare string is refused: arguments are matched by type, not converted.
    EXPECT_DEATH(ScreenRegistry::makeWith(ScreenName::TaskReview, std::string("A-1")),
                 "no factory taking these arguments for TaskReview");
    // A typed factory doesn't serve the call without typed arguments, so make treats the screen as
    // unset.
    EXPECT_DEATH(ScreenRegistry::make(ScreenName::TaskReview), "no factory for TaskReview");
    EXPECT_DEATH(ScreenRegistry::makeWith(ScreenName::LimitsQuery, Order{}),
                 "no factory taking these arguments for LimitsQuery");
}

TEST_F(ScreenRegistryTest, AnUnsetScreenInALenientProgramOpensNothing) {
    // Lenient mode turns the two fatal cases into plain answers, null from make and false from is,
    // so callers must be ready for null.
    ScreenRegistry::setStrict(false);
    EXPECT_EQ(ScreenRegistry::make(ScreenName::LimitRaiseHub), nullptr);
    EXPECT_FALSE(ScreenRegistry::is(ScreenName::LimitsQuery, Other()));
}

}  // namespace
