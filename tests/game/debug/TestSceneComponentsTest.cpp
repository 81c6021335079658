// The test-scene components for figures, sprites and floating texts, driven through their buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "engine/anim/Skeleton.hpp"
#include "engine/content/Content.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/debug/TestBehaviours.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/ui/MeshGraphic.hpp"
#include "game/ui/SpriteCache.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

// Builds a small skeleton in code, so the tests need no asset files. MakeFigure hangs it on a
// graphic, gives that to a TestSkeleton and runs one frame, after which the component has made its
// look-ups. The image and floating text tests use just the screen world beneath.
class TestSceneComponentsTest : public testsupport::ScreenWorldTest {
protected:
    // A figure with the seven dress slots, a "Primary" bone carrying the shoot point, and the three
    // animations the shoot strip plays.
    game::TestSkeleton* MakeFigure(bool pointIsRegion = false) {
        auto data = std::make_shared<engine::SkeletonData>();
        const int root = data->AddBone("root", -1, 0, 0);
        const int primary = data->AddBone(game::TestSkeleton::PRIMARY_BONE, root, 1, 2);
        // The slots come from the component's own table, so the figure has a slot for each entry
        // that Replace goes through.
        for (const auto& [slot, region] : game::TestSkeleton::ReplaceDress()) {
            const std::string name = game::EnumName(slot);
            data->AddSlot(name, root, name);
            // The sizes and the region "空" are placeholders that Replace has to exchange.
            data->AddAttachment(name, {name, engine::AttachmentType::Region, 0, 0, 10, 20, "空"});
        }
        // The point hangs on the primary bone, not the root, so moving that bone moves the shoot
        // point.
        data->AddSlot(game::TestSkeleton::POINT_NAME, primary, game::TestSkeleton::POINT_NAME);
        data->AddAttachment(game::TestSkeleton::POINT_NAME,
                            {game::TestSkeleton::POINT_NAME,
                             pointIsRegion ? engine::AttachmentType::Region : engine::AttachmentType::Point, 0.5f, -1,
                             0, 0, ""});
        // The shoot test depends on these lengths: it runs 0.55 s to get past the 0.5 s of
        // "Shoot".
        data->AddAnimation("Aim", 1.0f);
        data->AddAnimation("Shoot", 0.5f);
        data->AddAnimation("Idle", 2.0f);
        engine::GameObject* object = engine::GameObject::Create("医疗兵");
        // Away from the origin, so a result that leaves out the figure's own position comes out
        // wrong.
        object->GetTransform()->SetPosition({10, 20, 0});
        auto* figure = object->AddComponent<engine::SkeletonGraphic>();
        figure->Initialize(data);
        auto* test = engine::GameObject::Create("TestSkeleton")->AddComponent<game::TestSkeleton>();
        // Has to be set before the Step, since the look-ups are made when the component first
        // runs.
        test->figure = figure;
        Step();  // first run: the look-ups
        return test;
    }
};

TEST_F(TestSceneComponentsTest, TheSkeletonLooksUpItsBoneSlotAndPointAttachmentWhenItFirstRuns) {
    game::TestSkeleton* test = MakeFigure();
    ASSERT_NE(test->primaryBone(), nullptr);
    EXPECT_EQ(test->primaryBone()->Name(), "Primary");
    ASSERT_NE(test->pointSlot(), nullptr);
    EXPECT_EQ(test->pointSlot()->Name(), "ShootPoint");
    ASSERT_NE(test->pointAttachment(), nullptr);
    EXPECT_EQ(test->pointAttachment()->type, engine::AttachmentType::Point);

    // A region under the point's name is no point: none is taken.
    game::TestSkeleton* regionFigure = MakeFigure(true);
    // The slot is still found; just the attachment is turned down for its type.
    EXPECT_NE(regionFigure->pointSlot(), nullptr);
    EXPECT_EQ(regionFigure->pointAttachment(), nullptr);
}

TEST_F(TestSceneComponentsTest, ReplaceDressesTheSevenSlotsWithTheirRegions) {
    engine::Content::Register(game::CharacterFactory::CHARACTER_ANIMATOR_ADDRESS, [](engine::GameObject* parent) {
        auto* root = engine::GameObject::Create("CharacterAnimator", parent);
        root->AddComponent<game::CharacterAnimator>();
        return root;
    });
    engine::Content::RegisterData(game::CharacterFactory::CHARACTER_ATLAS_ADDRESS, [] {
        engine::SkeletonAtlas atlas;
        atlas.AddRegion({"空", 0, 0, 0, 0});
        float size = 10;
        // The widths count up from 10 in table order, so the seven regions can be told apart by
        // size.
        for (const auto& [slot, region] : game::TestSkeleton::ReplaceDress()) atlas.AddRegion({region, size++, 30, 0, 0});
        return atlas;
    });
    // Replace takes its regions from the preloaded atlas, so the load has to finish first.
    engine::Task<void> preload = game::CharacterFactory::PreloadAsync();
    ASSERT_TRUE(RunUntil([&] { return preload.IsDone(); }));
    ASSERT_TRUE(preload.IsCompletedSuccessfully());

    game::TestSkeleton* test = MakeFigure();
    test->Replace();
    // Written out instead of read from the table, so a change to the table fails here. The order
    // must stay that of the table, because the widths are counted along with it.
    const std::pair<const char*, const char*> expected[] = {
        {"Head", "医疗兵Head01F"},         {"Face", "Face02F"},           {"Body", "医疗兵Body01F"},
        {"LeftLeg", "医疗兵LeftLeg01F"}, {"RightLeg", "医疗兵RightLeg01F"}, {"LeftHand", "医疗器01"},
        {"RightHand", "药剂箱01"},
    };
    float size = 10;
    for (const auto& [slot, region] : expected) {
        const auto& shown = test->figure->GetSkeleton()->FindSlot(slot)->GetAttachment();
        ASSERT_NE(shown, nullptr) << slot;
        EXPECT_EQ(shown->regionName, region) << slot;
        EXPECT_EQ(shown->width, size++) << slot;
    }
}

TEST_F(TestSceneComponentsTest, GenerateAvatarCopiesTheFigureMeshWithoutResizing) {
    game::TestSkeleton* test = MakeFigure();
    test->GenerateAvatar();  // no mesh graphic set: nothing happens
    auto* avatar = engine::GameObject::CreateUI("Avatar")->AddComponent<game::MeshGraphic>();
    // An unusual size, so that any resizing to the mesh would show.
    avatar->GetRectTransform()->SetSizeDelta({33, 44});
    test->meshGraphic = avatar;
    test->GenerateAvatar();
    ASSERT_NE(avatar->mesh(), nullptr);
    // Four corners for each region slot, 28 in all.
    EXPECT_EQ(avatar->mesh()->vertices.size(), 7u * 4u);  // the seven region slots; the point draws nothing
    EXPECT_EQ(avatar->texture(), "医疗兵");
    EXPECT_EQ(avatar->GetRectTransform()->SizeDelta(), (engine::Vector2{33, 44}));
}

TEST_F(TestSceneComponentsTest, ShootAimsByTweeningTheAimTrackThenShootsAndIdles) {
    game::TestSkeleton* test = MakeFigure();
    engine::AnimationState* state = test->figure->GetAnimationState();
    test->Aim();  // drawn, does nothing
    EXPECT_EQ(state->GetCurrent(1), nullptr);

    test->Shoot();
    const auto aim = state->GetCurrent(1);
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim, test->trackEntry());
    EXPECT_EQ(aim->AnimationName(), "Aim");
    EXPECT_FALSE(aim->Loop());
    // At time scale 0 the track does not advance by itself, so any change of its time comes from
    // the tween.
    EXPECT_EQ(aim->TimeScale(), 0);
    EXPECT_FLOAT_EQ(aim->TrackTime(), 0.5f);

    float previous = aim->TrackTime();
    // Six frames of a sixtieth make 0.1 s, during which the time must fall in every frame without
    // reaching its end value.
    for (int frame = 0; frame < 6; ++frame) {  // 0.1 s: the aim time falls towards 0.1
        Step(1, 1.0f / 60.0f);
        EXPECT_LT(aim->TrackTime(), previous);
        EXPECT_GT(aim->TrackTime(), 0.1f);
        previous = aim->TrackTime();
    }
    EXPECT_EQ(state->GetCurrent(0), nullptr);  // nothing shot before the aim ends

    // With the 0.1 s above, about 0.22 s have passed since the shot began.
    RunFor(0.12);  // the tween has completed
    EXPECT_FLOAT_EQ(aim->TrackTime(), 0.1f);
    ASSERT_NE(state->GetCurrent(0), nullptr);
    EXPECT_EQ(state->GetCurrent(0)->AnimationName(), "Shoot");
    EXPECT_EQ(state->GetCurrent(1), aim);  // held until the shot's end

    RunFor(0.55);  // past the shot's 0.5 s
    // The end of the shot frees the aim track and starts the idle loop on track 0.
    EXPECT_EQ(state->GetCurrent(1), nullptr);
    ASSERT_NE(state->GetCurrent(0), nullptr);
    EXPECT_EQ(state->GetCurrent(0)->AnimationName(), "Idle");
    EXPECT_TRUE(state->GetCurrent(0)->Loop());

    // Emptied first, so the "Idle" found next must come from the button and not from the shot.
    state->ClearTracks();
    test->Idle();
    ASSERT_NE(state->GetCurrent(0), nullptr);
    EXPECT_EQ(state->GetCurrent(0)->AnimationName(), "Idle");
    EXPECT_TRUE(state->GetCurrent(0)->Loop());
}

TEST_F(TestSceneComponentsTest, ShootWithoutTheAnimationsIsRefusedWithALog) {
    auto data = std::make_shared<engine::SkeletonData>();
    data->AddBone("root", -1, 0, 0);
    // The skeleton knows "Idle" but neither "Aim" nor "Shoot", so Shoot has to stop at its first
    // look-up.
    data->AddAnimation("Idle", 1);
    auto* figure = engine::GameObject::Create("Bare")->AddComponent<engine::SkeletonGraphic>();
    figure->Initialize(data);
    auto* test = engine::GameObject::Create("TestSkeleton")->AddComponent<game::TestSkeleton>();
    test->figure = figure;
    Step();
    test->Shoot();
    EXPECT_EQ(figure->GetAnimationState()->GetCurrent(1), nullptr);
    EXPECT_TRUE(log.Contains("TestSkeleton: no animation Aim"));
    test->GetWorldPositionGraphic();  // no point: nothing moves, nothing fails
}

TEST_F(TestSceneComponentsTest, TheFollowObjectMovesToTheShootPointAtAHundredPixelsAUnit) {
    game::TestSkeleton* test = MakeFigure();
    auto* follower = engine::GameObject::Create("Follower");
    test->followObject = follower->GetTransform();
    test->GetWorldPositionGraphic();
    // Primary (1, 2) plus the point (0.5, -1) = (1.5, 1) units, 100 pixels each, from the figure at (10, 20).
    const engine::Vector3 at = follower->GetTransform()->Position();
    // 10 + 150 = 160 across and 20 + 100 = 120 up.
    EXPECT_NEAR(at.x, 160, 1e-3);
    EXPECT_NEAR(at.y, 120, 1e-3);
    // With the bone at the origin the point's (0.5, -1) is left: 10 + 50 = 60 and 20 - 100 = -80.
    // The bone is read again at each call, not remembered.
    test->primaryBone()->SetPosition(0, 0);
    test->GetWorldPositionGraphic();
    EXPECT_NEAR(follower->GetTransform()->Position().x, 60, 1e-3);
    EXPECT_NEAR(follower->GetTransform()->Position().y, -80, 1e-3);
}

TEST_F(TestSceneComponentsTest, AssetLoadingFillsTheFirstOrEveryImageAndReleasesTheCache) {
    game::SpriteCache::Register(game::TestAssetLoading::SPRITE_NAME, {64, 64});
    engine::GameObject* root = engine::GameObject::CreateUI("Images");
    engine::Image* images[3];
    images[0] = engine::GameObject::CreateUI("A", root)->AddComponent<engine::Image>();
    images[1] = engine::GameObject::CreateUI("B", root)->AddComponent<engine::Image>();
    // Placed under B and not under the root, so the search for images has to go deeper than direct
    // children.
    images[2] = engine::GameObject::CreateUI("C", images[1]->GetGameObject())->AddComponent<engine::Image>();
    auto* test = engine::GameObject::Create("TestAssetLoading")->AddComponent<game::TestAssetLoading>();
    test->root = root->GetTransform();
    // No image is known before the first frame, so the call must pass without effect.
    test->LoadSingle();  // nothing collected before it first runs
    Step();
    ASSERT_EQ(test->images().size(), 3u);

    test->LoadSingle();
    RunFor(0.2);
    EXPECT_EQ(images[0]->Sprite(), "Icon_Tool_01");
    // B keeps its empty sprite, which shows that one image was filled.
    EXPECT_EQ(images[1]->Sprite(), "");
    // The sprite is 64 by 64, yet the image keeps its size of 100.
    EXPECT_EQ(images[0]->GetRectTransform()->SizeDelta(), (engine::Vector2{100, 100}));  // no native size
    EXPECT_TRUE(engine::Content::IsLoaded("Icon_Tool_01"));

    test->LoadAll();
    RunFor(0.2);
    for (engine::Image* image : images) EXPECT_EQ(image->Sprite(), "Icon_Tool_01") << image->GetGameObject()->Name();
    // The images share the cache's single reference, so one Release is enough to unload the
    // sprite.
    EXPECT_EQ(engine::Content::ReferenceCount("Icon_Tool_01"), 1);  // one load for the cache

    test->Release();
    EXPECT_FALSE(engine::Content::IsLoaded("Icon_Tool_01"));
    EXPECT_EQ(game::SpriteCache::main().Load("Icon_Tool_01"), nullptr);
}

TEST_F(TestSceneComponentsTest, FloatingTextsShowTestInRedOrDriftingInGreen) {
    engine::GameObject* target = engine::GameObject::CreateUI("Target");
    auto* test = engine::GameObject::Create("TestFloatingText")->AddComponent<game::TestFloatingText>();
    test->Create();  // no target: nothing shown
    EXPECT_EQ(game::FloatingText::floatingTextPool().Count(), 0);
    test->target = target->GetTransform();
    constexpr unsigned SEED = 77;
    test->random.seed(SEED);
    // A twin of the component's generator with the same seed; it predicts the drifts as long as
    // both make their draws in the same order.
    std::mt19937_64 expectedDraws(SEED);

    struct Case {
        void (game::TestFloatingText::*button)();
        engine::Color color;
        bool drifts;
    };
    for (const Case& c : {Case{&game::TestFloatingText::Create, {1, 0, 0, 1}, false},
                          Case{&game::TestFloatingText::CreateWithRandomDirection, {0, 1, 0, 1}, true},
                          Case{&game::TestFloatingText::CreateWithRandomDirection, {0, 1, 0, 1}, true}}) {
        (test->*c.button)();
        game::FloatingText* shown = nullptr;
        for (game::FloatingText* text :
             game::FloatingText::container()->GetGameObject()->GetComponentsInChildren<game::FloatingText>())
            shown = text;  // the one just rented is the only active one
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->label()->GetText(), "Test");
        EXPECT_EQ(shown->label()->GetColor(), c.color);
        // The twin draws just for the drifting cases, so a draw made by Create would shift the
        // values expected afterwards. Both sides must use the same range, -40 to 40.
        const float drift = c.drifts ? std::uniform_real_distribution<float>(-40, 40)(expectedDraws) : 0;
        EXPECT_FLOAT_EQ(shown->floatingRelativePosition().x, drift);
        EXPECT_EQ(shown->floatingRelativePosition().y, 80);
        // The wait must outlast the text's life; otherwise the next round would find two active
        // texts in the container.
        RunFor(1.5);  // gone back to its pool
        EXPECT_FALSE(shown->GetGameObject()->ActiveSelf());
    }
}

}  // namespace
