/*
 * Checks that a Value keeps the exact integer type it was built from, so equal numbers of
 * different widths are unequal Values, and that nested lists print as readable text.
 */
#include "common/Value.h"

#include <gtest/gtest.h>

namespace vexa {
namespace {

TEST(Value, KeepsItsExactIntegerType) {
    Value small(std::int16_t{3});
    EXPECT_TRUE(small.is<std::int16_t>());
    EXPECT_FALSE(small.is<std::int32_t>());
    EXPECT_EQ(small.toInt64(), 3);
    EXPECT_NE(Value(std::int16_t{3}), Value(std::int32_t{3}));
    EXPECT_THROW((void)Value("x").toInt64(), std::invalid_argument);
}

TEST(Value, DescribesNestedLists) {
    Value v(Value::List{Value("a"), Value(1.5f), Value(Value::List{})});
    EXPECT_EQ(describeValue(v), "[\"a\", f:1.5, []]");
}

}  // namespace
}  // namespace vexa
