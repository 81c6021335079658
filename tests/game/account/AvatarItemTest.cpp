/*
 * Checks the avatar cell in a test world by instantiating its registered content and reading back
 * its icon, its key and its selection event. Two sprites are registered along with the cell, so
 * tests can ask for a known key or an unknown one. The icon is awaited over frames, while the key
 * is compared directly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Content.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/account/AvatarItem.hpp"
#include "game/ui/SpriteCache.hpp"
#include "tests/support/World.hpp"

namespace {

using engine::GameObject;
using game::AvatarItem;

class AvatarItemTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        game::SpriteCache::Register("Avatar01", {128, 128}, {"Avatar"});
        game::SpriteCache::Register("Avatar07", {128, 128}, {"Avatar"});
        game::RegisterAvatarItemContent();
    }
    // Returns null when the load gives no object, so the callers assert the cell before using it.
    AvatarItem* MakeCell() {
        auto made = engine::Content::InstantiateAsync(AvatarItem::ADDRESS);
        EXPECT_TRUE(RunUntil([&] { return made->IsDone(); }, 1));
        GameObject* cell = made->Result().value.Get();
        return cell ? cell->GetComponent<AvatarItem>() : nullptr;
    }
    static engine::Image* Icon(AvatarItem* cell) {
        return cell->GetGameObject()->Find(AvatarItem::AVATAR_ICON)->GetComponent<engine::Image>();
    }
};

TEST_F(AvatarItemTest, TheCellShowsItsAvatarOrTheDefaultOne) {
    AvatarItem* cell = MakeCell();
    ASSERT_TRUE(cell);
    cell->SetAvatar("Avatar07");
    ASSERT_TRUE(RunUntil([&] { return Icon(cell)->Sprite() == "Avatar07"; }, 1));
    EXPECT_EQ(cell->avatar(), "Avatar07");

    // Avatar99 is not registered. Starting from Avatar07 makes the fall back to Avatar01 visible
    // as a change.
    cell->SetAvatar("Avatar99");
    ASSERT_TRUE(RunUntil([&] { return Icon(cell)->Sprite() == "Avatar01"; }, 1));
    EXPECT_TRUE(Icon(cell)->Enabled());
    EXPECT_EQ(cell->avatar(), "Avatar99") << "the key stays what was set";
}

TEST_F(AvatarItemTest, TurningTheToggleOnReportsTheCell) {
    AvatarItem* cell = MakeCell();
    ASSERT_TRUE(cell && cell->toggle());
    std::vector<AvatarItem*> selected;
    engine::Subscription sub = cell->onSelected.AddListener([&](AvatarItem* item) { selected.push_back(item); });
    cell->toggle()->SetIsOn(true);
    cell->toggle()->SetIsOn(false);
    cell->toggle()->SetIsOn(true);
    // On, off, on gives two entries: switching off reports nothing.
    EXPECT_EQ(selected, (std::vector<AvatarItem*>{cell, cell}));
}

TEST_F(AvatarItemTest, ACellWithoutToggleHasNone) {
    auto* cell = GameObject::CreateUI("Bare")->AddComponent<AvatarItem>();
    EXPECT_EQ(cell->toggle(), nullptr);
    // This object was not built from the cell content, so the key must be stored without the
    // cell's children.
    cell->SetAvatar("Avatar07");
    RunFor(0.1);
    EXPECT_EQ(cell->avatar(), "Avatar07");
}

}  // namespace
