/*
 * Uses the real system services: a thousand new identifiers must fit the format and all differ,
 * and the local clock must give a believable date.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/files/NativeSystemServices.h"

namespace {

TEST(NativeSystemServicesTest, IdentifiersAre32LowercaseHexDigitsAndFresh) {
    engine::NativeSystemServices system;
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string id = system.NewIdentifier();
        ASSERT_TRUE(engine::IsIdentifier(id)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 1000u);
    // The length is right, but capital digits are refused; the next line shows that braces are
    // refused too.
    EXPECT_FALSE(engine::IsIdentifier("0123456789ABCDEF0123456789abcdef"));
    EXPECT_FALSE(engine::IsIdentifier("{0123456789abcdef0123456789abcde}"));
}

TEST(NativeSystemServicesTest, LocalTimeIsPlausibleAndThisIsNotWindows) {
    engine::NativeSystemServices system;
    engine::LocalDateTime now = system.Now();
    EXPECT_GE(now.year, 2020);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_FALSE(system.IsWindows());
}

}  // namespace
