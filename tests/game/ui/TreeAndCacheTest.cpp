/*
 * Tests red dots that light their parents, caches of loaded sprites, and the two ways of reusing
 * prefab instances. Red dots pass changes upwards through listeners, so the tests look at what
 * happens when dots are added, removed or destroyed in different orders. The cache tests follow
 * reference counts in the shared content store, where loads finish only after some frames and
 * RunUntil has to wait for them. The spawner keeps its instances under one parent and switches
 * them on or off, while the pool moves them between its container and the renter.
 */
#include <gtest/gtest.h>

#include "engine/content/Content.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/ui/PrefabPool.hpp"
#include "game/ui/PrefabSpawner.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StandInSprites.hpp"
#include "tests/support/World.hpp"

using engine::GameObject;
using game::RedDot;

namespace {

class TreeAndCacheTest : public testsupport::WorldTest {
protected:
    // The visual is a child named "Dot", which the tests look up to see whether it is active. It
    // replaces whatever redDotObject the caller's settings hold.
    RedDot* MakeDot(const std::string& name, RedDot::Settings s = {}, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        auto* visual = GameObject::Create("Dot", go);
        s.redDotObject = visual;
        return go->AddComponent<RedDot>(s);
    }
};

// An empty component that marks an object, so the spawner and the pool have a type to look for.
class Cell : public engine::Component {};

TEST_F(TreeAndCacheTest, RedDotPropagation) {
    RedDot* parent = MakeDot("Parent");
    RedDot* a = MakeDot("A", {.parent = parent});
    RedDot* b = MakeDot("B", {.parent = parent});
    int events = 0;
    auto stateListener = parent->OnStateChanged().AddListener([&](RedDot*, bool) { ++events; });
    EXPECT_FALSE(parent->GetGameObject()->FindChild("Dot")->ActiveSelf());

    struct Step {
        RedDot* dot;
        bool show;
        bool parentShows;
        int events;
    };
    // The parent shows while at least one child does, and its event fires only when its own state
    // flips. Lighting b while a is lit adds no event, switching off the last child brings the
    // count to 2, and repeating that adds nothing.
    const Step steps[] = {
        {a, true, true, 1}, {b, true, true, 1}, {a, false, true, 1}, {b, false, false, 2}, {b, false, false, 2}};
    for (const auto& s : steps) {
        s.dot->SetIsShow(s.show);
        EXPECT_EQ(parent->IsShow(), s.parentShows);
        EXPECT_EQ(parent->GetGameObject()->FindChild("Dot")->ActiveSelf(), s.parentShows);
        EXPECT_EQ(events, s.events);
    }

    // A change travels to the root; a child that already shows when added does not light its parent.
    RedDot* root = MakeDot("Root");
    root->AddChild(parent);
    RedDot* late = MakeDot("Late", {.isShow = true});
    parent->AddChild(late);
    EXPECT_FALSE(parent->IsShow());
    // The change of a lights parent, whose own change then lights root, two levels up.
    a->SetIsShow(true);
    EXPECT_TRUE(root->IsShow());
    a->SetIsShow(false);
    EXPECT_TRUE(root->IsShow());  // late still shows
    late->SetIsShow(false);
    EXPECT_FALSE(root->IsShow());
}

TEST_F(TreeAndCacheTest, DestroyedChildLeavesItsParent) {
    RedDot* parent = MakeDot("Parent");
    RedDot* a = MakeDot("A", {.parent = parent});
    RedDot* b = MakeDot("B", {.parent = parent});
    a->SetIsShow(true);
    engine::Object::Destroy(a->GetGameObject());
    // Destruction takes effect in this frame, after which the child has left the parent's list.
    Step();
    EXPECT_EQ(parent->ChildCount(), 1);
    EXPECT_TRUE(parent->IsShow());  // kept until the next change of a child
    // Switching b off directly would be no change and send no event. It is lit first so that
    // switching it off makes the parent look at its remaining children again.
    b->SetIsShow(true);
    b->SetIsShow(false);
    EXPECT_FALSE(parent->IsShow());

    // A destroyed parent no longer hears its children.
    engine::Object::Destroy(parent->GetGameObject());
    Step();
    b->SetIsShow(true);
    // An error here would mean that b still called into the destroyed parent.
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(TreeAndCacheTest, RemovedChildKeepsItsOtherListeners) {
    RedDot* first = MakeDot("First");
    RedDot* second = MakeDot("Second");
    RedDot* child = MakeDot("Child", {.parent = first});
    // One dot can have two parents. Removing it from the first must detach only that parent's
    // listener; clearing the child's whole event would also silence second and the outside
    // listener.
    second->AddChild(child);
    int heard = 0;
    auto outside = child->OnStateChanged().AddListener([&](RedDot*, bool) { ++heard; });

    first->RemoveChild(child);
    child->SetIsShow(true);
    EXPECT_EQ(first->ChildCount(), 0);
    EXPECT_FALSE(first->IsShow());
    EXPECT_TRUE(second->IsShow());  // the other parent still hears it
    EXPECT_EQ(heard, 1);
}

TEST_F(TreeAndCacheTest, TagsAndCount) {
    auto* holder = GameObject::Create("Mail");
    RedDot* first = MakeDot("D1", {.autoTagged = true}, holder);
    RedDot* second = MakeDot("D2", {.tag = "Mail"});
    // An auto-tagged dot takes its tag from the object it sits under, here "Mail".
    EXPECT_EQ(first->Tag(), "Mail");
    // When two dots share a tag, the earlier one is found. The later one takes over once the first
    // is destroyed, as checked below.
    EXPECT_EQ(RedDot::FindWithTag("Mail"), first);
    RedDot* child = MakeDot("C", {.parentTag = "Mail"});
    // The parent tag is looked up when the dot is created. "Later" does not exist yet, so this dot
    // stays without a parent even after such a dot appears.
    RedDot* orphan = MakeDot("O", {.parentTag = "Later"});
    MakeDot("Later", {.tag = "Later"});
    child->SetIsShow(true);
    EXPECT_TRUE(first->IsShow());
    EXPECT_FALSE(second->IsShow());
    orphan->SetIsShow(true);
    EXPECT_FALSE(RedDot::FindWithTag("Later")->IsShow());
    engine::Object::Destroy(first->GetGameObject());
    Step();
    EXPECT_EQ(RedDot::FindWithTag("Mail"), second);

    // Count shows in the first label inside the visual, or nowhere without one.
    auto* go = GameObject::Create("Counted");
    auto* visual = GameObject::Create("Dot", go);
    auto* label = GameObject::CreateUI("Num", visual)->AddComponent<engine::Text>();
    auto* counted = go->AddComponent<RedDot>(RedDot::Settings{.redDotObject = visual});
    counted->SetCount(7);
    EXPECT_EQ(label->GetText(), "7");
    // This visual holds no label, so the number is stored without being shown.
    second->SetCount(3);
    EXPECT_EQ(second->Count(), 3);
}

TEST_F(TreeAndCacheTest, AssetCacheSharesOneLoadAndForgetsFailures) {
    game::AssetCache<std::string, game::Sprite> cache;
    game::SpriteCache::Register("icon", {32, 16});
    auto first = cache.LoadAsync("icon");
    auto second = cache.LoadAsync("icon");
    // Both requests were made while the asset was still loading, so the second joins the first.
    // That is why the content store counts one reference, not two.
    EXPECT_TRUE(cache.IsLoading("icon"));
    ASSERT_TRUE(RunUntil([&] { return first.IsDone() && second.IsDone(); }, 1));
    ASSERT_NE(first.Result(), nullptr);
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(first.Result()->size.x, 32);
    EXPECT_EQ(engine::Content::ReferenceCount("icon"), 1);
    // Load does not start anything: it returns what is already cached, otherwise null.
    EXPECT_EQ(cache.Load("icon"), first.Result());

    auto missing = cache.LoadAsync("nothing");
    ASSERT_TRUE(RunUntil([&] { return missing.IsDone(); }, 1));
    EXPECT_EQ(missing.Result(), nullptr);
    // The failure is not remembered. Once the address is registered, the same cache can load it on
    // the next request.
    EXPECT_FALSE(cache.IsLoading("nothing"));
    game::SpriteCache::Register("nothing", {1, 1});
    auto retry = cache.LoadAsync("nothing");
    ASSERT_TRUE(RunUntil([&] { return retry.IsDone(); }, 1));
    EXPECT_NE(retry.Result(), nullptr);

    // Released behind the cache's back: the entry is not served again.
    auto probe = engine::Content::LoadAssetAsync("icon");
    ASSERT_TRUE(RunUntil([&] { return probe->IsDone(); }, 1));
    // The probe adds a second reference to the one held by the cache. Two releases bring the count
    // from 2 to 0 and unload the asset, although the cache still has an entry for it.
    engine::Content::Release(probe->Result().value);
    engine::Content::Release(probe->Result().value);
    EXPECT_FALSE(engine::Content::IsLoaded("icon"));
    EXPECT_EQ(cache.Load("icon"), nullptr);
    auto reload = cache.LoadAsync("icon");
    ASSERT_TRUE(RunUntil([&] { return reload.IsDone(); }, 1));
    EXPECT_NE(reload.Result(), nullptr);
    // The cache held the only reference after the reload, so giving it up unloads the asset as
    // well.
    cache.Release();
    EXPECT_EQ(cache.Load("icon"), nullptr);
    EXPECT_FALSE(engine::Content::IsLoaded("icon"));
}

TEST_F(TreeAndCacheTest, SpriteLoadingIntoImages) {
    game::SpriteCache::Register("hero", {64, 48});
    game::SpriteCache::Register("fallback", {8, 8});
    auto* image = GameObject::CreateUI("Img")->AddComponent<engine::Image>();
    // With no address at all, no load starts and the image is not hidden.
    game::AsyncLoadExtensions::LoadSprite(image, "", "");
    EXPECT_TRUE(image->Enabled());
    game::AsyncLoadExtensions::LoadSprite(image, "gone", "fallback");
    // The image is hidden while the load runs, and shown again when either the sprite or its
    // fallback has arrived.
    EXPECT_FALSE(image->Enabled());
    RunFor(0.2);
    EXPECT_TRUE(image->Enabled());
    EXPECT_EQ(image->Sprite(), "fallback");
    // The last argument resizes the rectangle to the sprite, hence the width of 64 below.
    game::AsyncLoadExtensions::LoadSprite(image, "hero", "", true);
    RunFor(0.2);
    EXPECT_EQ(image->Sprite(), "hero");
    EXPECT_EQ(image->GetRectTransform()->SizeDelta().x, 64);
    // A failed load shows no sprite but keeps the touch target of the control it belongs to.
    game::AsyncLoadExtensions::LoadSprite(image, "gone");
    RunFor(0.2);
    EXPECT_TRUE(image->Enabled());
    EXPECT_EQ(image->Sprite(), "");
    EXPECT_TRUE(log.Contains("cannot load gone"));
}

TEST_F(TreeAndCacheTest, TableRowsAndAvatarsHaveStandInSprites) {
    game::StandInSprites::RegisterAvatars();
    auto* image = GameObject::CreateUI("Img")->AddComponent<engine::Image>();
    // Whatever the tables name their rows, each row's picture loads.
    std::vector<std::string> addresses{"Avatar01", "Avatar06"};
    for (const auto& item : game::ConfigLoader::itemConfigs()) addresses.push_back(item->iconPath());
    for (const auto& member : game::CharacterFactory::characterConfigs()) addresses.push_back(member->portraitPath());
    // Guards against empty tables, with which the loop would pass while checking almost nothing.
    ASSERT_GT(addresses.size(), 50u);
    for (const std::string& address : addresses) {
        game::AsyncLoadExtensions::LoadSprite(image, address);
        RunFor(0.2);
        EXPECT_EQ(image->Sprite(), address);
    }
    EXPECT_FALSE(log.Contains("cannot load"));
    EXPECT_FALSE(engine::Content::Has("Avatar07"));
}

TEST_F(TreeAndCacheTest, SpawnerAdoptsAndReuses) {
    engine::Content::Register("Item", [](GameObject* parent) {
        auto* go = GameObject::Create("Item", parent);
        go->AddComponent<Cell>();
        return go;
    });
    auto load = engine::Content::LoadAssetAsync("Item");
    ASSERT_TRUE(RunUntil([&] { return load->IsDone(); }, 1));
    auto* list = GameObject::Create("List");
    // The spawner adopts children named like the prefab, with or without a number in brackets.
    // "Header" does not match, so it is neither counted nor switched off.
    GameObject::Create("Item", list)->AddComponent<Cell>();
    GameObject::Create("Item (1)", list)->AddComponent<Cell>();
    GameObject::Create("Header", list);
    auto* spawner = list->AddComponent<game::PrefabSpawner>(load->Result().value);

    std::vector<Cell*> cells;
    spawner->Spawn(3, &cells);
    EXPECT_EQ(spawner->InstanceCount(), 3);
    // Two adopted items, one newly created and the header make four children.
    EXPECT_EQ(list->ChildCount(), 4);
    EXPECT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->GetGameObject()->Name(), "Item");
    EXPECT_EQ(cells[1]->GetGameObject()->Name(), "Item (1)");
    EXPECT_TRUE(list->FindChild("Header")->ActiveSelf());

    const auto& one = spawner->Spawn(1);
    EXPECT_EQ(one.size(), 1u);
    // Asking for fewer switches the surplus off but keeps it for later, so the instance count
    // stays at 3.
    EXPECT_EQ(spawner->InstanceCount(), 3);
    EXPECT_TRUE(cells[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(cells[2]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(spawner->Spawn(0).empty());
    // The type has to be written out, since it cannot be deduced from nullptr.
    EXPECT_THROW(spawner->Spawn<Cell>(1, nullptr), std::invalid_argument);
    std::vector<engine::Image*> images;
    // The prefab carries a Cell but no Image, so the requested component cannot be supplied and
    // the call throws.
    EXPECT_THROW(spawner->Spawn(1, &images), std::bad_cast);
    spawner->DespawnAll();
    EXPECT_FALSE(cells[0]->GetGameObject()->ActiveSelf());
}

TEST_F(TreeAndCacheTest, PoolRentsReturnsAndPreloadsOverFrames) {
    engine::Content::Register("Bullet", [](GameObject* parent) {
        auto* go = GameObject::Create("Bullet", parent);
        go->AddComponent<Cell>();
        return go;
    });
    auto load = engine::Content::LoadAssetAsync("Bullet");
    ASSERT_TRUE(RunUntil([&] { return load->IsDone(); }, 1));
    auto* root = GameObject::Create("Root");
    // The last two numbers are the total to preload and how many to create at a time. Two exist at
    // once, a frame later there are four, and the fifth completes the batch.
    game::PrefabPool<Cell> pool(load->Result().value, root->GetTransform(), 5, 2);
    EXPECT_EQ(pool.Container()->GetGameObject()->Name(), "BulletPool");
    EXPECT_EQ(pool.Count(), 2);
    Step();
    EXPECT_EQ(pool.Count(), 4);
    Step(3);
    EXPECT_EQ(pool.Count(), 5);

    auto* target = GameObject::Create("Target");
    Cell* first = pool.Rent(target->GetTransform());
    EXPECT_EQ(first->GetGameObject()->Parent(), target);
    EXPECT_TRUE(first->GetGameObject()->ActiveSelf());
    // Count covers only the instances waiting in the pool, so renting one lowers it.
    EXPECT_EQ(pool.Count(), 4);
    // Scaled on purpose, to show below that a reused instance comes back with a scale of one.
    first->GetTransform()->SetLocalScale({3, 3, 3});
    pool.Return(first);
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    EXPECT_EQ(first->GetGameObject()->Parent(), pool.Container()->GetGameObject());
    // Oldest first: the returned one waits behind the four preloaded.
    for (int i = 0; i < 4; ++i) EXPECT_NE(pool.Rent(target->GetTransform()), first);
    Cell* again = pool.Rent(target->GetTransform());
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->GetTransform()->LocalScale(), engine::Vector3::One());
    // Running out is not an error, and a null parent is accepted.
    EXPECT_NE(pool.Rent(nullptr), nullptr);  // empty: a new one
}

}  // namespace
