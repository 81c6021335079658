/*
 * Checks which font the UI manager hands out when a font is registered, missing, or requested
 * before a manager exists. The fixture registers the UI content but creates no root, so each test
 * decides when the manager wakes. Fonts meant for the wake must be registered before CreateRoot().
 */
#include <gtest/gtest.h>

#include "engine/content/Content.hpp"
#include "engine/core/GameObject.hpp"
#include "game/ui/Font.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/World.hpp"

namespace {

using game::UIManager;

class FontTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        game::RegisterUIFrameworkContent();
    }
    void CreateRoot() {
        auto root = engine::Content::InstantiateAsync(game::UI_ROOT_ADDRESS);
        ASSERT_TRUE(RunUntil([&] { return root->IsDone(); }, 1));
        ASSERT_TRUE(UIManager::Available());
    }
    template <class T>
    T Await(engine::Task<T>& task) {
        // Runs frames until the task is done, as the result is read straight after.
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }, 2));
        return task.Result();
    }
};

TEST_F(FontTest, WithoutItsFontTheDefaultFallsBackToTheBuiltInOne) {
    CreateRoot();
    RunFor(0.2);
    EXPECT_TRUE(log.Contains(UIManager::DEFAULT_FONT_NAME)) << "the failed load is logged";
    EXPECT_EQ(UIManager::DefaultFont().name, "Arial.ttf");
}

TEST_F(FontTest, WakeLoadsTheDefaultFontAndRequestsShareOneLoad) {
    // Registered before the root, because waking already requests the default font.
    game::Font::Register(UIManager::DEFAULT_FONT_NAME);
    game::Font::Register("Title.ttf");
    CreateRoot();
    RunFor(0.2);
    EXPECT_EQ(UIManager::DefaultFont().name, UIManager::DEFAULT_FONT_NAME);

    auto first = UIManager::GetFontAsync("Title.ttf");
    // No frame runs between the two requests, so the second meets a load still under way and must
    // join it.
    auto second = UIManager::GetFontAsync("Title.ttf");
    const game::Font* a = Await(first);
    const game::Font* b = Await(second);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->name, "Title.ttf");
    EXPECT_EQ(engine::Content::ReferenceCount("Title.ttf"), 1) << "one load for both requests";
    auto later = UIManager::GetFontAsync("Title.ttf");
    EXPECT_TRUE(later.IsDone()) << "a cached font comes back at once";
    EXPECT_EQ(later.Result(), a);
    EXPECT_EQ(engine::Content::ReferenceCount("Title.ttf"), 1);
}

TEST_F(FontTest, WithoutAManagerThereIsNoFont) {
    game::Font::Register("Title.ttf");
    // No root was created: the request ends with null and leaves even a registered font unloaded.
    auto font = UIManager::GetFontAsync("Title.ttf");
    EXPECT_EQ(Await(font), nullptr);
    EXPECT_FALSE(engine::Content::IsLoaded("Title.ttf"));
    EXPECT_EQ(UIManager::DefaultFont().name, "Arial.ttf");
}

}  // namespace
