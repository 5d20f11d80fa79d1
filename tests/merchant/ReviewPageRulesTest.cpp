// The rules that pick a review page, without a screen.

#include <gtest/gtest.h>

#include <string>

#include "merchant/SJVerifyViewController.h"
#include "merchant/VerifyViewController.h"

using merchant::SJVerifyViewController;
using merchant::VerifyViewController;

// The signature flag S comes first: at 10 or -1 it decides alone, and the photo flag P mostly
// counts once S is 1. For example 1/-1 fails with the photo times, but -1/-1 fails with the
// signature times. 0/10 is also under review, while 0/-1 is left undecided.
TEST(ReviewPageRulesTest, TheSignatureAndPhotoFlagsPickThePageAndItsTimes) {
    using V = VerifyViewController;
    const struct {
        int S, P;
        bool decided;
        V::Status status;
        std::string submitKey, reviewKey;
    } cases[] = {
        {10, 0, true, V::kUnderReview, "注册签字_提交时间", ""},
        {0, 10, true, V::kUnderReview, "注册签字_提交时间", ""},
        {1, 10, true, V::kUnderReview, "自拍照_身份证号_提交时间", ""},
        {1, -1, true, V::kFailed, "自拍照_身份证号_提交时间", "自拍照_身份证号_审核通过时间"},
        {1, 1, true, V::kPassed, "", ""},
        {1, 0, true, V::kPassed, "", ""},
        {-1, 0, true, V::kFailed, "注册签字_提交时间", "注册签字_审核通过时间"},
        {-1, -1, true, V::kFailed, "注册签字_提交时间", "注册签字_审核通过时间"},
        {0, 0, false, V::kUnderReview, "", ""},
        {0, -1, false, V::kUnderReview, "", ""},
        {2, 1, false, V::kUnderReview, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.S) + "/" + std::to_string(c.P));
        const V::Page page = V::pageFor(c.S, c.P);
        EXPECT_EQ(page.decided, c.decided);
        // For an undecided pair the status in the table is only a filler, so it is not compared.
        if (c.decided) {
            EXPECT_EQ(page.status, c.status);
        }
        EXPECT_EQ(page.submitKey, c.submitKey);
        EXPECT_EQ(page.reviewKey, c.reviewKey);
    }
}

// Takes the flags as text and matches them exactly, so " -1" with a space offers nothing. A failed
// signature goes before failed photos, and both failing gives SignPrefixed. Failed photos offer a
// redo even with S at "0", a pair for which pageFor decides no page.
TEST(ReviewPageRulesTest, AFailedReviewOffersTheRedoOfTheFailedStep) {
    using R = VerifyViewController::Redo;
    const struct {
        const char *S, *P;
        R redo;
    } cases[] = {
        {"-1", "-1", R::SignPrefixed}, {"1", "-1", R::Photos},  {"0", "-1", R::Photos},
        {"-1", "1", R::Sign},          {"-1", "", R::Sign},     {"1", "1", R::None},
        {"10", "0", R::None},          {" -1", "-1 ", R::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.S) + "/" + c.P);
        EXPECT_EQ(VerifyViewController::redoFor(c.S, c.P), c.redo);
    }
}

// T matters only when A is 1, and there only the value 1 adds the code: 1/1 gives kPassedWithCode,
// 1/2 plain kPassed. A of -1 or 3 is rejected whatever T says.
TEST(ReviewPageRulesTest, TheAgreementReviewFlagAndTheLimitFlagPickThePage) {
    using SJ = SJVerifyViewController;
    const struct {
        int A, T;
        SJ::Status status;
    } cases[] = {
        {-1, 0, SJ::kRejected},    {-1, 1, SJ::kRejected},      {3, 1, SJ::kRejected},
        {1, 0, SJ::kPassed},       {1, 1, SJ::kPassedWithCode}, {1, 2, SJ::kPassed},
        {10, 1, SJ::kUnderReview}, {0, 0, SJ::kUnderReview},    {2, 0, SJ::kUnderReview},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.A) + "/" + std::to_string(c.T));
        EXPECT_EQ(SJ::statusFor(c.A, c.T), c.status);
    }
}
