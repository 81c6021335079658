/*
 * Parses JSON and writes it back with ValueText, expecting the spaces between tokens to go and the
 * spelling of the rest to stay.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/json/Value.hpp"

namespace {

// JSON passed through keeps each number's text: no double in between rounds or overflows it.
TEST(ValueTextTest, CopiesKeepNumberTextsAndCompactTheRest) {
    struct Case {
        const char* json;
        const char* compact;
    };
    // A trip through a double would show in these numbers: 1e400 would overflow, -1E-400 would
    // sink to zero and 1.50 would lose its last digit.
    const Case cases[] = {
        {R"({"gold": 123456789012345678901234567890})", R"({"gold":123456789012345678901234567890})"},
        {"[-98765432109876543210, 1e400, -1E-400, 0.10000000000000000555]",
         "[-98765432109876543210,1e400,-1E-400,0.10000000000000000555]"},
        {R"({"a": {"b": [true, null, "x\"y"]}, "c": 1.50})", R"({"a":{"b":[true,null,"x\"y"]},"c":1.50})"},
        {"  7  ", "7"},
    };
    for (const Case& c : cases) {
        engine::json::Document document;
        std::string error;
        ASSERT_TRUE(document.Parse(c.json, 64, error)) << c.json << ": " << error;
        EXPECT_EQ(engine::json::ValueText(document.Root()), c.compact);
    }
}

}  // namespace
