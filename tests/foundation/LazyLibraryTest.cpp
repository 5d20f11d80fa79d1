/*
 * Checks that a shared library is loaded on first use, with a made-up name for failure and the C
 * maths library for success.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/LazyLibrary.h"

namespace {

TEST(LazyLibraryTest, MissingLibraryGivesAClearMessage) {
    ns::LazyLibrary library({"libnot-there-at-all.so.7"});
    EXPECT_EQ(library.error(), "");  // nothing is tried before the first use
    EXPECT_FALSE(library.load());
    EXPECT_EQ(library.symbol("anything"), nullptr);
    const std::string error = library.error();
    // Only the start of the message is compared, as the rest is the system loader's own wording.
    EXPECT_EQ(error.rfind("libnot-there-at-all.so.7 could not be loaded: ", 0), 0u) << error;
    EXPECT_FALSE(library.load());  // tried once, the answer kept
}

TEST(LazyLibraryTest, RealLibraryResolvesAFunction) {
    ns::LazyLibrary library({"libnot-there-at-all.so.7", "libm.so.6"});
    double (*cosine)(double) = nullptr;
    // The first name fails and the second loads; that earlier failure must not remain in error().
    ASSERT_TRUE(library.resolve("cos", cosine)) << library.error();
    EXPECT_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(library.error(), "");
}

TEST(LazyLibraryTest, MissingSymbolIsNamed) {
    ns::LazyLibrary library({"libm.so.6"});
    int (*missing)() = nullptr;
    // Here the library loads, so the message names the symbol instead.
    EXPECT_FALSE(library.resolve("no_such_function_here", missing));
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(library.error(), "no_such_function_here is missing from libm.so.6");
}

}  // namespace
