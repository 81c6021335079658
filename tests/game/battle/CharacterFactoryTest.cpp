/*
 * Exercises CharacterFactory: looking up config rows, building and caching default members and
 * behaviours, pooling character figures and swapping the attachments of a skeleton. SetUp writes
 * the tables but loads no content, so a test starts with an unloaded factory and calls Preload
 * once it needs a loaded one. Table lookups, the whole default dictionary and the default
 * behaviours work without the preload, while single default members, spawning and dressing wait
 * for it. The factory is used through static calls, so what one step caches is seen by the later
 * steps of the same test.
 */
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Skeleton.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/actors/BattleBehaviourBase.hpp"
#include "game/data/CharacterData.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"

namespace {
using game::Career;
using game::CharacterFactory;
using game::CharacterSlotType;

// Kept apart from the atlas, so that a test can register one without the other and make the
// preload fail. The root carries the CharacterAnimator component that Spawn hands out.
void RegisterFigureContent() {
    engine::Content::Register(CharacterFactory::CHARACTER_ANIMATOR_ADDRESS, [](engine::GameObject* parent) {
        auto* root = engine::GameObject::Create("CharacterAnimator", parent);
        root->AddComponent<game::CharacterAnimator>();
        return root;
    });
}

// Each region lists its name, width, height and two offsets, so Hat_1 is 40 by 30 with offsets 2
// and 3. The region 空 has no size and is the one shown when a name is empty or not found.
void RegisterAtlasContent() {
    engine::Content::RegisterData(CharacterFactory::CHARACTER_ATLAS_ADDRESS, [] {
        engine::SkeletonAtlas atlas;
        atlas.AddRegion({"空", 0, 0, 0, 0});
        atlas.AddRegion({"Hat_1", 40, 30, 2, 3});
        atlas.AddRegion({"Sword_1", 12, 80, -1, 5});
        return atlas;
    });
}

class CharacterFactoryTest : public battletest::ConfigWorldTest {
protected:
    void SetUp() override {
        ConfigWorldTest::SetUp();
        // Id 2001 appears twice with different rarity and career, so a lookup shows which row
        // wins. Careers 101 and 301 each have a low-rarity and a higher-rarity member for the
        // lookup by career to choose between.
        WriteTable("CharacterConfig", R"([
            {"id": 2001, "rarity": 1, "career": 101, "images": [1]},
            {"id": 1002, "rarity": 4, "career": 101, "images": [1]},
            {"id": 2001, "rarity": 9, "career": 201},
            {"id": 2003, "rarity": 1, "career": 301},
            {"id": 11004, "rarity": 5, "career": 301}
        ])");
        // Career 102 has 101 as its base, which gives two careers that must share one behaviour.
        WriteTable("CareerConfig", R"([
            {"career": 101, "baseCareer": 101}, {"career": 102, "baseCareer": 101},
            {"career": 201, "baseCareer": 201}, {"career": 301, "baseCareer": 301}
        ])");
    }
    // Registers the content itself, so callers need no preparation, and registering the same
    // address a second time has to be accepted. The assertions leave only this helper when they
    // fail; the calling test goes on.
    void Preload() {
        RegisterFigureContent();
        RegisterAtlasContent();
        engine::Task<void> preload = CharacterFactory::PreloadAsync();
        // The preload finishes only while the world runs, so it is run until the task is done. A
        // faulted task is done too, hence the separate check for success.
        ASSERT_TRUE(RunUntil([&] { return preload.IsDone(); }));
        ASSERT_TRUE(preload.IsCompletedSuccessfully());
        ASSERT_TRUE(CharacterFactory::isLoaded());
    }
};

TEST_F(CharacterFactoryTest, TableLookupsReturnTheFirstMatchingRow) {
    EXPECT_EQ(CharacterFactory::FindCharacterConfig(2001)->rarity, 1);
    EXPECT_EQ(CharacterFactory::FindCharacterConfig(42), nullptr);
    EXPECT_EQ(CharacterFactory::FindCareerConfig(Career::突击尖兵)->baseCareer, Career::突击兵);
    EXPECT_EQ(CharacterFactory::FindCareerConfig(Career::神枪手), nullptr);
    // The table keeps its rows as written, five with the repeated id, where the default dictionary
    // holds four members.
    EXPECT_EQ(CharacterFactory::characterConfigs().size(), 5u);
    EXPECT_EQ(CharacterFactory::FindPersonalityConfig(game::Personality::鲁莽), nullptr);  // no table
    EXPECT_EQ(CharacterFactory::personalityConfigs().size(), 0u);
}

TEST_F(CharacterFactoryTest, DefaultMembersWaitForThePreloadExceptTheWholeDictionary) {
    EXPECT_EQ(CharacterFactory::GetDefaultData(2001), nullptr);
    EXPECT_EQ(CharacterFactory::GetDefaultDataByCareer(Career::突击兵, false), nullptr);
    // One error for each of the two refused lookups.
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_TRUE(log.Contains("角色资源尚未加载，无法创建"));

    // Reading the dictionary builds the members from the tables alone, so it needs no loaded
    // content.
    const auto& dict = CharacterFactory::defaultDataDict();
    ASSERT_EQ(dict.size(), 4u);  // one member per id; the first row of 2001 wins
    const std::shared_ptr<game::CharacterData> first = dict.at(2001);
    EXPECT_EQ(first->rarity, 1);
    EXPECT_EQ(first->career, Career::突击兵);
    EXPECT_EQ(first->level, 1);
    // The slots exist from the start and hold null until something is equipped.
    for (const auto& slot : first->equipments) EXPECT_EQ(slot, nullptr);
    // Built members are cached: the preloaded lookup returns the same record.
    Preload();
    EXPECT_EQ(CharacterFactory::GetDefaultData(2001), first);
}

TEST_F(CharacterFactoryTest, DefaultMembersAreBuiltOncePerIdAndPerCareer) {
    Preload();
    auto rare = CharacterFactory::GetDefaultData(11004);
    ASSERT_NE(rare, nullptr);
    EXPECT_EQ(rare->id, 11004);
    EXPECT_EQ(rare->rarity, 5);
    EXPECT_EQ(rare->career, Career::医疗兵);
    EXPECT_EQ(rare->config(), CharacterFactory::FindCharacterConfig(11004));
    EXPECT_EQ(CharacterFactory::GetDefaultData(11004), rare);
    // Once loaded, an unknown id throws; before the preload the same call logs an error and
    // returns null.
    EXPECT_THROW(CharacterFactory::GetDefaultData(42), std::invalid_argument);

    // The flag is not part of the key: the first variant built for a career stays.
    auto firstRare = CharacterFactory::GetDefaultDataByCareer(Career::突击兵, true);
    // With the flag set, the choice is 1002 of rarity 4, although 2001 of rarity 1 is the earlier
    // row of this career.
    EXPECT_EQ(firstRare->id, 1002);
    EXPECT_EQ(CharacterFactory::GetDefaultDataByCareer(Career::突击兵, false), firstRare);
    auto plain = CharacterFactory::GetDefaultDataByCareer(Career::医疗兵, false);
    // Without the flag, the choice is 2003 of rarity 1 and not 11004 of rarity 5.
    EXPECT_EQ(plain->id, 2003);
    EXPECT_EQ(CharacterFactory::GetDefaultDataByCareer(Career::医疗兵, true), plain);
    // The one row with this career is the second row of id 2001, and the lookup throws rather than
    // use it.
    EXPECT_THROW(CharacterFactory::GetDefaultDataByCareer(Career::枪炮手, true), std::invalid_argument);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(CharacterFactoryTest, OneBehaviourPerBaseCareerSetToTheLatestCareer) {
    auto assault = CharacterFactory::FindCareerConfig(Career::突击兵);
    auto vanguard = CharacterFactory::FindCareerConfig(Career::突击尖兵);
    // The reference points to an object shared by all careers of one base. The later call with
    // 突击尖兵 and rarity 7 sets up that same object again, so whoever still holds this reference sees
    // career and rarity change. Read what is needed before asking for another career of the same
    // base.
    game::BattleBehaviourBase& first = CharacterFactory::GetDefaultBattleBehaviour(assault, 3);
    EXPECT_EQ(first.careerConfig(), assault);
    EXPECT_EQ(first.rarity(), 3);
    EXPECT_EQ(first.battleMode(), game::BattleMode::怒气);
    EXPECT_NE(dynamic_cast<game::BB_AngerBase*>(&first), nullptr);
    game::BattleBehaviourBase& second = CharacterFactory::GetDefaultBattleBehaviour(vanguard, 7);
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(first.careerConfig(), vanguard);
    EXPECT_EQ(first.rarity(), 7);

    game::BattleBehaviourBase& gunner =
        CharacterFactory::GetDefaultBattleBehaviour(CharacterFactory::FindCareerConfig(Career::枪炮手), 1);
    EXPECT_NE(&gunner, &first);
    EXPECT_EQ(gunner.battleMode(), game::BattleMode::换弹);

    auto unknown = std::make_shared<game::CareerConfig>();
    // No behaviour exists for this base career, so the call throws, as it does for a null config.
    unknown->baseCareer = static_cast<Career>(1001);
    EXPECT_THROW(CharacterFactory::GetDefaultBattleBehaviour(unknown, 1), std::invalid_argument);
    EXPECT_THROW(CharacterFactory::GetDefaultBattleBehaviour(nullptr, 1), std::invalid_argument);
}

TEST_F(CharacterFactoryTest, FiguresAreRentedFromThePoolAndReturnedToIt) {
    EXPECT_EQ(CharacterFactory::Spawn(nullptr), nullptr);  // not preloaded
    // Drops whatever the refused Spawn logged, so the error count checked further down covers only
    // the steps from here on.
    log.Clear();
    Preload();
    engine::GameObject* root = engine::GameObject::FindGlobal(CharacterFactory::POOL_ROOT_NAME);
    ASSERT_NE(root, nullptr);
    engine::GameObject* holder = root->FindChild("CharacterAnimatorPool");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetTransform()->ChildCount(), 0);  // nothing is made ahead

    auto* slotObject = engine::GameObject::Create("Slot");
    game::CharacterAnimator* figure = CharacterFactory::Spawn(slotObject->GetTransform());
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->GetTransform()->Parent(), slotObject->GetTransform());
    EXPECT_TRUE(figure->GetGameObject()->ActiveSelf());
    // Moves the figure, so that the reset of its position on the next Spawn can be seen.
    figure->GetTransform()->SetLocalPosition({3, 4, 0});

    // Returning a figure switches it off and hangs it under the pool's holder but does not destroy
    // it, which is why the pointer may still be read below.
    CharacterFactory::Despawn(figure);
    EXPECT_FALSE(figure->GetGameObject()->ActiveSelf());
    EXPECT_EQ(figure->GetTransform()->Parent(), holder->GetTransform());
    CharacterFactory::Despawn(nullptr);

    game::CharacterAnimator* again = CharacterFactory::Spawn(slotObject->GetTransform());
    // The same object comes back, and the instance count of 1 confirms that no second figure was
    // made.
    EXPECT_EQ(again, figure);
    EXPECT_EQ(again->GetTransform()->LocalPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(engine::Content::InstanceCount(CharacterFactory::CHARACTER_ANIMATOR_ADDRESS), 1);
    EXPECT_EQ(log.ErrorCount(), 0);

    // With everything loaded, the task is complete as soon as it is returned, without running the
    // world, and a message is logged.
    engine::Task<void> twice = CharacterFactory::PreloadAsync();
    EXPECT_TRUE(twice.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains("角色资源已经预加载，无需重复执行"));
}

TEST_F(CharacterFactoryTest, AFailedPreloadLeavesTheFactoryUnloadedAndCanBeRetried) {
    RegisterFigureContent();  // the atlas is missing
    engine::Task<void> failed = CharacterFactory::PreloadAsync();
    ASSERT_TRUE(RunUntil([&] { return failed.IsDone(); }));
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_FALSE(CharacterFactory::isLoaded());
    // A failed preload leaves neither the pool root nor the loaded animator behind, though the
    // animator content itself was registered. The retry below therefore starts from the same state
    // as a first attempt.
    EXPECT_EQ(engine::GameObject::FindGlobal(CharacterFactory::POOL_ROOT_NAME), nullptr);
    EXPECT_FALSE(engine::Content::IsLoaded(CharacterFactory::CHARACTER_ANIMATOR_ADDRESS));
    Preload();
}

// Adds a skeleton whose slots cover the cases of ReplaceAttachment: Head shows a real region,
// LeftHand already shows the empty one, Face exists without an attachment, and RightLeg is not
// there.
class ReplaceAttachmentTest : public CharacterFactoryTest {
protected:
    void SetUp() override {
        CharacterFactoryTest::SetUp();
        auto data = std::make_shared<engine::SkeletonData>();
        // Both attachments and slots build on earlier entries: the slots refer to bone 0, and the
        // attachments to slots by name.
        data->AddBone("root", -1, 0, 0);
        data->AddSlot("Head", 0, "head");
        data->AddSlot("LeftHand", 0, "hand");
        data->AddSlot("Face", 0, "");
        engine::Attachment head{"head", engine::AttachmentType::Region, 1, 2, 10, 10, "Hat_0"};
        data->AddAttachment("Head", head);
        engine::Attachment hand{"hand", engine::AttachmentType::Region, 0, 0, 8, 8, "空"};
        data->AddAttachment("LeftHand", hand);
        skeleton = std::make_unique<engine::Skeleton>(data);
    }
    // The slot is dereferenced without a check, so ask only for slots that SetUp added. The
    // returned pointer keeps an attachment alive after it has been replaced, which lets old and
    // new be compared.
    std::shared_ptr<engine::Attachment> Shown(const char* slot) { return skeleton->FindSlot(slot)->GetAttachment(); }
    std::unique_ptr<engine::Skeleton> skeleton;
};

TEST_F(ReplaceAttachmentTest, SlotsAreDressedWithCopiesOnlyWhenTheRegionChanges) {
    CharacterFactory::ReplaceAttachment(skeleton.get(), CharacterSlotType::Head, "Hat_1");
    EXPECT_EQ(Shown("Head")->regionName, "Hat_0");  // before the preload nothing happens
    Preload();
    const std::shared_ptr<engine::Attachment> original = Shown("Head");

    CharacterFactory::ReplaceAttachment(skeleton.get(), CharacterSlotType::Head, "Hat_1");
    const std::shared_ptr<engine::Attachment> hat = Shown("Head");
    // Size and offsets come from the new region, 10 by 10 becoming 40 by 30, while x and y stay
    // those of the old attachment. The change is made on a copy because the skin's attachment
    // belongs to the shared skeleton data.
    EXPECT_NE(hat, original);
    EXPECT_EQ(original->regionName, "Hat_0");  // the skin's attachment is not touched
    EXPECT_EQ(hat->regionName, "Hat_1");
    EXPECT_EQ(hat->width, 40);
    EXPECT_EQ(hat->height, 30);
    EXPECT_EQ(hat->regionOffsetX, 2);
    EXPECT_EQ(hat->regionOffsetY, 3);
    EXPECT_EQ(hat->x, 1);  // placed on the bone as before
    EXPECT_EQ(hat->y, 2);
    CharacterFactory::ReplaceAttachment(skeleton.get(), CharacterSlotType::Head, "Hat_1");
    EXPECT_EQ(Shown("Head"), hat);  // the same region changes nothing

    // An empty or unknown name shows the empty region and keeps the size.
    for (const char* name : {"", "Hat_404"}) {
        // Dressing the head in Hat_1 again gives both names the same start; otherwise the second
        // would be compared with a slot that is already empty.
        CharacterFactory::ReplaceAttachment(skeleton.get(), CharacterSlotType::Head, "Hat_1");
        CharacterFactory::ReplaceAttachment(skeleton.get(), CharacterSlotType::Head, name);
        EXPECT_EQ(Shown("Head")->regionName, "空") << name;
        EXPECT_EQ(Shown("Head")->width, 40) << name;
    }
    const std::shared_ptr<engine::Attachment> emptyHand = Shown("LeftHand");
    CharacterFactory::ReplaceAttachment(skeleton.get(), CharacterSlotType::LeftHand, "");
    // The hand shows 空 already, and an empty name leads to that same region, so not even a copy is
    // made.
    EXPECT_EQ(Shown("LeftHand"), emptyHand);
    CharacterFactory::ReplaceAttachment(skeleton.get(), CharacterSlotType::LeftHand, "Sword_1");
    EXPECT_EQ(Shown("LeftHand")->regionName, "Sword_1");
    EXPECT_EQ(Shown("LeftHand")->height, 80);

    // No skeleton, no such slot, or a slot without an attachment: nothing happens.
    CharacterFactory::ReplaceAttachment(nullptr, CharacterSlotType::Head, "Hat_1");
    CharacterFactory::ReplaceAttachment(skeleton.get(), CharacterSlotType::RightLeg, "Hat_1");
    CharacterFactory::ReplaceAttachment(skeleton.get(), CharacterSlotType::Face, "Hat_1");
    EXPECT_EQ(Shown("Face"), nullptr);
    // The count also covers the call made before the preload: dressing is skipped silently there,
    // unlike GetDefaultData, which logs an error.
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
