/*
 * Checks a read-only view over a map that it refers to instead of copying, so changes made to the
 * source show up in lookups, listings and iteration. Reads behave like those of a dictionary, with
 * an exception or a false result for a missing key. Calls that would write throw and leave the
 * source as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/ReadOnlyDictionary.hpp"

using game::NotSupportedException;

namespace {

using View = game::ReadOnlyDictionary<std::string, int>;

TEST(ReadOnlyDictionaryTest, ReadsForwardAndLaterChangesShowThrough) {
    std::map<std::string, int> source{{"a", 1}, {"b", 2}};
    View view(source);
    EXPECT_TRUE(view.IsReadOnly());
    EXPECT_EQ(view.Count(), 2);
    EXPECT_EQ(view["b"], 2);
    EXPECT_THROW(view["z"], std::out_of_range);
    int value = -1;
    // A failed lookup still writes the output: -1 becomes 0, so callers cannot keep a preset
    // default in it.
    EXPECT_FALSE(view.TryGetValue("z", value));
    EXPECT_EQ(value, 0);

    source["c"] = 3;
    source["a"] = 10;
    EXPECT_TRUE(view.ContainsKey("c"));
    EXPECT_TRUE(view.TryGetValue("a", value));
    EXPECT_EQ(value, 10);
    // A pair matches by key and value together, so the old value 1 no longer counts.
    EXPECT_TRUE(view.Contains({"a", 10}));
    EXPECT_FALSE(view.Contains({"a", 1}));
    EXPECT_EQ(view.Keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(view.Values(), (std::vector<int>{10, 2, 3}));
    int sum = 0;
    for (const auto& [key, v] : view) sum += v;
    EXPECT_EQ(sum, 15);
}

TEST(ReadOnlyDictionaryTest, CopyToFillsFromTheIndexAndRejectsTooSmallArrays) {
    std::map<std::string, int> source{{"a", 1}, {"b", 2}};
    View view(source);
    std::vector<std::pair<std::string, int>> array(3, {"-", 0});
    // Two entries from index 1 exactly fill the three slots, and slot 0 keeps its content. From
    // index 2 only one slot is left, so the copy is refused.
    view.CopyTo(array, 1);
    EXPECT_EQ(array, (std::vector<std::pair<std::string, int>>{{"-", 0}, {"a", 1}, {"b", 2}}));
    EXPECT_THROW(view.CopyTo(array, 2), std::out_of_range);
    EXPECT_THROW(view.CopyTo(array, -1), std::out_of_range);
    EXPECT_THROW(view.CopyTo(array, 4), std::out_of_range);
}

TEST(ReadOnlyDictionaryTest, EveryWriteThrowsAndLeavesTheSourceAlone) {
    std::map<std::string, int> source{{"a", 1}};
    View view(source);
    const std::function<void()> writes[] = {
        [&] { view.Add("b", 2); }, [&] { view.Add(std::pair<std::string, int>("b", 2)); },
        [&] { view.Remove("a"); }, [&] { view.Remove(std::pair<std::string, int>("a", 1)); },
        [&] { view.Clear(); },     [&] { view.Set("a", 5); },
    };
    for (const auto& write : writes) {
        try {
            write();
            // Reached only when the call returned normally. An exception of another type is not
            // caught here and fails the test.
            ADD_FAILURE() << "write did not throw";
        } catch (const NotSupportedException& e) {
            EXPECT_STREQ(e.what(), "This dictionary is read-only");
        }
    }
    EXPECT_EQ(source, (std::map<std::string, int>{{"a", 1}}));
}

}  // namespace
