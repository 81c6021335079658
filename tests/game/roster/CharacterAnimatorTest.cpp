// The member figure: dressing the shared skeleton from the character row's images, the unique
// figures kept per figure, and the last of two dressings winning.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Skeleton.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/GameObject.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"

namespace {
using game::CharacterFactory;
using game::CharacterSlotType;

// Dresses a spawned CharacterAnimator over a small hand-made skeleton, atlas and config, then
// reads back slot regions and which figure object is active. SetUp has to write the tables and
// register the content before the preload, and spawns the figure only after the preload has
// succeeded. Dress runs a single dressing to its end, while the last test starts two with Init and
// lets them overlap.
constexpr const char* SLOTS[] = {"Head", "Face", "Body", "LeftLeg", "RightLeg", "LeftHand", "RightHand"};

// Each slot begins with the region "Gun". A slot that a dressing forgot would keep it and so
// differ from one that was set to the empty region on purpose.
std::shared_ptr<engine::SkeletonData> DressableSkeleton() {
    auto data = std::make_shared<engine::SkeletonData>();
    const int root = data->AddBone("root", -1, 0, 0);
    for (const char* slot : SLOTS) {
        data->AddSlot(slot, root, slot);
        engine::Attachment a;
        a.name = slot;
        a.regionName = "Gun";  // what the set-up pose shows before any dressing
        data->AddAttachment(slot, a);
    }
    // The figure is expected to be in Idle after a dressing, so the skeleton has to offer that
    // animation.
    data->AddAnimation("Idle", 1);
    return data;
}

// The graphic sits on a child object, which is why the tests look for it with
// GetComponentInChildren. Each call builds its own skeleton data, so figures share none.
engine::GameObject* SkeletonObject(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    engine::GameObject::CreateUI("Skeleton", go)->AddComponent<engine::SkeletonGraphic>()->Initialize(DressableSkeleton());
    return go;
}

class CharacterAnimatorTest : public battletest::ConfigWorldTest {
protected:
    void SetUp() override {
        ConfigWorldTest::SetUp();
        // Only row 1 has images and is dressed on the common skeleton. Rows 2 and 3 have none,
        // which makes them unique figures loaded by name.
        WriteTable("CharacterConfig", R"([
            {"id": 1, "name": "Ann", "rarity": 3, "career": 101, "images": [11, 12, 13, 14, 15]},
            {"id": 2, "name": "Zero", "rarity": 3, "career": 101},
            {"id": 3, "name": "Ghost", "rarity": 3, "career": 101}
        ])");
        WriteTable("CareerConfig", R"([{"career": 101, "baseCareer": 101}])");
        engine::Content::Register(CharacterFactory::CHARACTER_ANIMATOR_ADDRESS, [](engine::GameObject* parent) {
            engine::GameObject* go = engine::GameObject::CreateUI("Figure", parent);
            // The common skeleton is made before the component is added, so it is already there
            // when CharacterAnimator starts.
            SkeletonObject("Common", go);
            go->AddComponent<game::CharacterAnimator>();
            return go;
        });
        engine::Content::RegisterData(CharacterFactory::CHARACTER_ATLAS_ADDRESS, [] {
            engine::SkeletonAtlas atlas;
            atlas.AddRegion({CharacterFactory::EMPTY_REGION_NAME, 0, 0, 0, 0});
            atlas.AddRegion({"Gun", 1, 1, 0, 0});
            // Regions are named after the image numbers as text, so image 11 of row 1 finds region
            // "11".
            for (int part = 11; part <= 15; ++part) atlas.AddRegion({std::to_string(part), 1, 1, 0, 0});
            return atlas;
        });
        // The address equals the member's name. "Ghost" gets no such template, which is what makes
        // its load fail.
        engine::Content::Register("Zero", [](engine::GameObject* parent) { return SkeletonObject("ZeroTemplate", parent); });
        engine::Task<void> preload = CharacterFactory::PreloadAsync();
        ASSERT_TRUE(RunUntil([&] { return preload.IsDone(); }));
        // A failed task is done too, so success is checked separately.
        ASSERT_TRUE(preload.IsCompletedSuccessfully());
        figure = CharacterFactory::Spawn(nullptr);
        ASSERT_NE(figure, nullptr);
    }
    // Each call makes a new object, so two members of one id are not equal as pointers; the last
    // test compares pointers.
    static std::shared_ptr<game::CharacterData> Member(int id) {
        return std::make_shared<game::CharacterData>(CharacterFactory::FindCharacterConfig(id));
    }
    // Waits only for the end, not for success, because a dressing whose template cannot load must
    // also pass through here.
    void Dress(std::shared_ptr<game::CharacterData> member) {
        engine::Task<void> dressing = figure->InitAsync(std::move(member));
        ASSERT_TRUE(RunUntil([&] { return dressing.IsDone(); }));
    }
    // Reads the common skeleton even while a unique figure is shown. The slot must be one of
    // SLOTS, since nothing here handles a missing slot or attachment.
    std::string Region(const char* slot) {
        engine::GameObject* common = figure->m_CommonAnimatorObject.Get();
        auto* graphic = common->GetComponentInChildren<engine::SkeletonGraphic>(true);
        return graphic->GetSkeleton()->FindSlot(slot)->GetAttachment()->regionName;
    }
    // Empty references are skipped, and a figure with no unique objects counts as not shown.
    bool UniqueShown() const {
        for (const auto& unique : figure->uniqueAnimatorObjects())
            if (unique && unique->ActiveSelf()) return true;
        return false;
    }

    game::CharacterAnimator* figure = nullptr;
};

TEST_F(CharacterAnimatorTest, ImagesDressTheSlotsInTheirOrderAndAMissingSecondaryShowsTheEmptyRegion) {
    ASSERT_NO_FATAL_FAILURE(Dress(Member(1)));
    // Images go to slots by position: 11 to Head, 12 to Face, 13 to Body, 14 to LeftLeg and 15 to
    // RightLeg.
    EXPECT_EQ(Region("Body"), "13");
    EXPECT_EQ(Region("Face"), "12");
    EXPECT_EQ(Region("Head"), "11");
    EXPECT_EQ(Region("LeftLeg"), "14");
    EXPECT_EQ(Region("RightLeg"), "15");
    // Row 1 has no image for the hand, so the slot must change from "Gun" to the empty region.
    EXPECT_EQ(Region("RightHand"), CharacterFactory::EMPTY_REGION_NAME);
    EXPECT_EQ(figure->currentAnimatorRoot(), figure->m_CommonAnimatorObject.Get());
    EXPECT_EQ(figure->currentAnimation(), game::AnimationType::Idle);
}

TEST_F(CharacterAnimatorTest, AUniqueFigureIsMadeOnceAndANullMemberChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Dress(Member(2)));
    ASSERT_EQ(figure->uniqueAnimatorObjects().size(), 1u);
    engine::GameObject* zero = figure->uniqueAnimatorObjects()[0].Get();
    EXPECT_EQ(zero->Name(), "Zero");
    EXPECT_TRUE(zero->ActiveSelf());
    EXPECT_FALSE(figure->m_CommonAnimatorObject->ActiveSelf());
    EXPECT_EQ(figure->skeletonGraphic(), zero->GetComponentInChildren<engine::SkeletonGraphic>(true));

    // Dressing a normal member hides the unique figure but keeps it, so zero stays valid for the
    // checks that follow.
    ASSERT_NO_FATAL_FAILURE(Dress(Member(1)));
    EXPECT_FALSE(zero->ActiveSelf());
    EXPECT_TRUE(figure->m_CommonAnimatorObject->ActiveSelf());

    ASSERT_NO_FATAL_FAILURE(Dress(Member(2)));
    // The count stays at 1 because the kept object is activated again instead of a second one
    // being made.
    EXPECT_EQ(figure->uniqueAnimatorObjects().size(), 1u);
    EXPECT_TRUE(zero->ActiveSelf());

    ASSERT_NO_FATAL_FAILURE(Dress(nullptr));
    EXPECT_TRUE(zero->ActiveSelf());
    EXPECT_EQ(figure->currentAnimatorRoot(), zero);
}

TEST_F(CharacterAnimatorTest, AUniqueTemplateThatCannotLoadLeavesNoFigureShown) {
    // Dressing a normal member first puts the common figure on show, so its disappearance after
    // the failed load can be seen.
    ASSERT_NO_FATAL_FAILURE(Dress(Member(1)));
    ASSERT_NO_FATAL_FAILURE(Dress(Member(3)));
    EXPECT_FALSE(figure->m_CommonAnimatorObject->ActiveSelf());
    EXPECT_FALSE(UniqueShown());
    EXPECT_EQ(figure->currentAnimatorRoot(), nullptr);
    EXPECT_TRUE(log.Contains("Ghost"));
}

TEST_F(CharacterAnimatorTest, OfTwoDressingsInARowTheLastMemberIsShownWhicheverEndsFirst) {
    // The unique load ends frames after the normal dressing, which ends at once.
    const auto unique = Member(2), normal = Member(1);
    // Init returns without waiting. When the slower unique load ends, it has to notice that a
    // later dressing replaced it, or it would put its figure over the normal one.
    figure->Init(unique);
    figure->Init(normal);
    RunFor(0.5);
    EXPECT_EQ(figure->characterData(), normal);
    EXPECT_TRUE(figure->m_CommonAnimatorObject->ActiveSelf());
    EXPECT_FALSE(UniqueShown());
    EXPECT_EQ(figure->currentAnimatorRoot(), figure->m_CommonAnimatorObject.Get());

    // In the reverse order the last dressing is also the slower one, so ignoring every late load
    // would fail here.
    figure->Init(normal);
    figure->Init(unique);
    RunFor(0.5);
    EXPECT_EQ(figure->characterData(), unique);
    EXPECT_FALSE(figure->m_CommonAnimatorObject->ActiveSelf());
    EXPECT_TRUE(UniqueShown());
}

}  // namespace
