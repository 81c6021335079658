/*
 * Loads sprites by name into a SpriteRenderer, which takes frames to complete, and checks both
 * outcomes: a registered name arrives, an unknown one is logged.
 */
#include <gtest/gtest.h>

#include "engine/anim/SpriteRenderer.hpp"
#include "game/ui/SpriteCache.hpp"
#include "tests/support/World.hpp"

using engine::GameObject;

namespace {

class AsyncLoadExtensionsTest : public testsupport::WorldTest {};

TEST_F(AsyncLoadExtensionsTest, SpriteRendererGetsTheSpriteOrIsCleared) {
    game::SpriteCache::Register("coin", {16, 16});
    auto* renderer = GameObject::Create("Coin")->AddComponent<engine::SpriteRenderer>();
    game::AsyncLoadExtensions::LoadSprite(renderer, "coin");
    ASSERT_TRUE(RunUntil([&] { return renderer->Sprite() == "coin"; }, 1));

    // The renderer still holds "coin" here, so the empty name shows that a failed load clears the
    // old sprite.
    game::AsyncLoadExtensions::LoadSprite(renderer, "missing");
    ASSERT_TRUE(RunUntil([&] { return renderer->Sprite().empty(); }, 1));
    EXPECT_TRUE(log.Contains("missing"));
}

}  // namespace
