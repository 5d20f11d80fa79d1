/*
 * Checks the comparison operators between ReviewFlagState and the two raw forms of a flag, int and
 * text. Both forms must agree on the four known states, and anything else must equal none of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/session/ReviewFlagState.h"

using core::ReviewFlagState;

TEST(ReviewFlagStateTest, FlagsReadByValueAndByTextNameTheSameStates) {
    struct Case {
        int value;
        std::string text;
        ReviewFlagState state;
    };
    const Case cases[] = {{0, "0", ReviewFlagState::NotSubmitted},
                          {10, "10", ReviewFlagState::UnderReview},
                          {-1, "-1", ReviewFlagState::Failed},
                          {1, "1", ReviewFlagState::Passed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(c.value == c.state);
        EXPECT_TRUE(c.text == c.state);
        // Each flag is also compared with the three other states, so an operator that always
        // answers true can't pass.
        for (const auto& other : cases)
            if (other.value != c.value) {
                EXPECT_TRUE(c.value != other.state);
                EXPECT_TRUE(c.text != other.state);
            }
    }
}

TEST(ReviewFlagStateTest, OtherTextsAndValuesNameNoState) {
    // Text is compared exactly, not parsed as a number: " 10" and "10.0" don't count as "10", and
    // empty text isn't "0".
    for (const std::string text : {"", " 10", "10.0", "-1 ", "3", "2"}) {
        SCOPED_TRACE(text);
        for (auto s : {ReviewFlagState::NotSubmitted, ReviewFlagState::UnderReview,
                       ReviewFlagState::Failed, ReviewFlagState::Passed})
            EXPECT_FALSE(text == s);
    }
    EXPECT_FALSE(3 == ReviewFlagState::Passed);
    EXPECT_FALSE(2 == ReviewFlagState::UnderReview);
}
