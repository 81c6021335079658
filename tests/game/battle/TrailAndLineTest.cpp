/*
 * Checks two ghost trails, one for skeleton figures and one for image figures, and the curved line
 * between two points. The trail tests move a figure, step a frame and count the copies left on the
 * canvas: a copy needs a minimum distance, a frame draws at most one, and copies fade away with
 * time. Skeleton copies disappear after fading, whereas image copies are made from a hidden
 * template and go back to a pool. Tracking has to begin before a move can count, so most tests
 * take one step before moving the figure.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Particles.hpp"
#include "engine/anim/Skeleton.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/battle/view/GhostTrailEffect.hpp"
#include "game/battle/view/ParabolaLine.hpp"
#include "game/ui/MeshGraphic.hpp"
#include "tests/support/BattleSandbox.hpp"

namespace {

// Sets up the skeleton variant, whose copies appear on the canvas as objects named MeshGraphic.
class GhostTrailTest : public testsupport::BattleSandbox {
protected:
    // A user-interface figure with a skeleton of one 40 x 60 region, and its ghost trail.
    game::GhostTrailEffectSkeleton* MakeFigure() {
        engine::GameObject* figure = engine::GameObject::CreateUI("Figure", canvas);
        auto data = std::make_shared<engine::SkeletonData>();
        data->AddBone("root", -1, 0, 0);
        data->AddSlot("body", 0, "body");
        data->AddAttachment("body",
                            engine::Attachment{"body", engine::AttachmentType::Region, 0, 0, 0.4f, 0.6f, "body"});
        engine::GameObject* skeleton = engine::GameObject::CreateUI("Skeleton", figure);
        skeleton->AddComponent<engine::SkeletonGraphic>()->Initialize(data);
        // The trail is added last, when the skeleton below the figure already exists.
        return figure->AddComponent<game::GhostTrailEffectSkeleton>();
    }
    int Copies() const {
        int n = 0;
        // An object marked for destruction can still be listed among the children, so it is left
        // out of the count.
        for (engine::GameObject* child : canvas->Children())
            n += child->Name() == "MeshGraphic" && !child->IsPendingDestroy();
        return n;
    }
};

TEST_F(GhostTrailTest, AJumpDrawsOneCopyPerFrame) {
    game::GhostTrailEffectSkeleton* trail = MakeFigure();
    Step();
    ASSERT_TRUE(trail->IsTracking());
    // The threshold is 0.5, so a jump of 2 would be worth four copies if distance alone decided.
    trail->GetTransform()->SetPosition({2, 0, 0});  // four thresholds in one frame
    Step();
    EXPECT_EQ(Copies(), 1);
    Step();
    EXPECT_EQ(Copies(), 1);  // standing still draws nothing
}

TEST_F(GhostTrailTest, SlowMovesDrawOnePerThresholdAndCopiesFade) {
    game::GhostTrailEffectSkeleton* trail = MakeFigure();
    Step();
    // Ten moves of 0.1 cover a distance of 1.0, which is two thresholds of 0.5 and so gives two
    // copies. Single moves are too short, so the distance has to add up over frames.
    for (int i = 1; i <= 10; ++i) {
        trail->GetTransform()->SetPosition({0.1f * static_cast<float>(i), 0, 0});
        Step();
    }
    EXPECT_EQ(Copies(), 2);
    engine::GameObject* copy = canvas->FindChild("MeshGraphic");
    auto* graphic = copy->GetComponent<game::MeshGraphic>();
    ASSERT_NE(graphic->mesh(), nullptr);
    // One region is a single quad with four corners. Its width of 0.4 skeleton units becomes 40 on
    // the canvas.
    EXPECT_EQ(graphic->mesh()->vertices.size(), 4u);
    EXPECT_NEAR(graphic->mesh()->GetBounds().size.x, 40, 0.01);
    // Siblings are drawn in index order, so the lower index puts the copy behind the figure.
    EXPECT_LT(copy->SiblingIndex(), trail->GetGameObject()->SiblingIndex());
    RunFor(0.6);
    EXPECT_EQ(Copies(), 0);
}

TEST_F(GhostTrailTest, ClearStopsTracking) {
    game::GhostTrailEffectSkeleton* trail = MakeFigure();
    Step();
    trail->Clear();
    // Without the Clear this distance would be enough for a copy.
    trail->GetTransform()->SetPosition({3, 0, 0});
    Step();
    EXPECT_EQ(Copies(), 0);
}

// Sets up the image variant. The figure is scaled by 2 so that a copy losing the scale is noticed,
// and it has an inactive child that must not be copied.
class GraphicTrailTest : public testsupport::BattleSandbox {
protected:
    // A figure with its own image and a weapon image on a child, both tinted, and its ghost trail.
    game::GhostTrailEffectGraphic* MakeFigure() {
        engine::GameObject* figure = engine::GameObject::CreateUI("Hero", canvas);
        figure->GetTransform()->SetLocalScale({2, 2, 1});
        figure->AddComponent<engine::Image>()->SetSprite("hero_body", {64, 64});
        engine::GameObject* weapon = engine::GameObject::CreateUI("Weapon", figure);
        weapon->GetTransform()->SetLocalPosition({10, 5, 0});
        weapon->AddComponent<engine::Image>()->SetSprite("hero_sword", {16, 48});
        engine::GameObject* off = engine::GameObject::CreateUI("Off", figure);
        off->AddComponent<engine::Image>()->SetSprite("hidden", {8, 8});
        off->SetActive(false);
        return figure->AddComponent<game::GhostTrailEffectGraphic>();
    }
    std::vector<engine::GameObject*> Trails() const {
        std::vector<engine::GameObject*> out;
        // Copies that have gone back to the pool are not counted, because they are no longer
        // active children of the canvas.
        for (engine::GameObject* child : canvas->Children())
            if (child->Name() == "Hero-GhostTrail" && child->ActiveSelf()) out.push_back(child);
        return out;
    }
};

TEST_F(GraphicTrailTest, InitCopiesTheActiveGraphicsIntoTheTemplate) {
    game::GhostTrailEffectGraphic* trail = MakeFigure();
    Step();
    ASSERT_TRUE(trail->IsTracking());
    engine::GameObject* templ = trail->containerTemplate();
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(templ->Parent(), trail->GetGameObject());
    EXPECT_FALSE(templ->ActiveSelf());
    ASSERT_NE(templ->GetComponent<game::TrailObject>(), nullptr);
    ASSERT_EQ(templ->ChildCount(), 2);  // the figure's own graphic and the weapon; the inactive one is left out
    engine::GameObject* own = templ->GetChild(0);
    EXPECT_EQ(own->GetComponent<engine::Image>()->Sprite(), "hero_body");
    // The figure's own copy must carry its image alone. Had it brought its children, the weapon
    // would be drawn twice, and a copied trail component would start a trail of its own.
    EXPECT_EQ(own->ChildCount(), 0);
    EXPECT_EQ(own->GetComponent<game::GhostTrailEffectGraphic>(), nullptr);
    EXPECT_EQ(own->GetTransform()->LocalScale(), (engine::Vector3{2, 2, 1}));
    EXPECT_EQ(templ->GetChild(1)->GetComponent<engine::Image>()->Sprite(), "hero_sword");
    EXPECT_EQ(trail->GetGameObject()->FindChild("Hero-GhostTrailPool")->ChildCount(), 0) << "no preloading";

    // A second Init must clear the old copies before it adds new ones, otherwise the template
    // would hold four children instead of two.
    trail->Init();
    EXPECT_EQ(trail->containerTemplate(), templ) << "the template is made once";
    EXPECT_EQ(templ->ChildCount(), 2) << "a new Init replaces the copies";
}

TEST_F(GraphicTrailTest, AJumpDrawsOneCopyBehindTheFigureWhereItsGraphicsAre) {
    game::GhostTrailEffectGraphic* trail = MakeFigure();
    Step();
    engine::GameObject* figure = trail->GetGameObject();
    figure->GetTransform()->SetPosition({3, 0, 0});  // six thresholds in one frame
    Step();
    std::vector<engine::GameObject*> trails = Trails();
    ASSERT_EQ(trails.size(), 1u);
    engine::GameObject* copy = trails[0];
    // The copy sits directly before the figure, so it is drawn behind it but still over whatever
    // lies further back.
    EXPECT_EQ(copy->SiblingIndex() + 1, figure->SiblingIndex());
    // The images come in the template's order, the figure's own first and the weapon second.
    auto images = copy->GetComponentsInChildren<engine::Image>();
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0]->GetTransform()->Position(), figure->GetTransform()->Position());
    EXPECT_EQ(images[1]->GetTransform()->Position(), figure->FindChild("Weapon")->GetTransform()->Position());
    Step();
    EXPECT_EQ(Trails().size(), 1u) << "standing still draws nothing";
}

TEST_F(GraphicTrailTest, AGraphicInsideACopiedOneIsCopiedOnceAndFollowsItsOwn) {
    game::GhostTrailEffectGraphic* trail = MakeFigure();
    engine::GameObject* figure = trail->GetGameObject();
    engine::GameObject* gem = engine::GameObject::CreateUI("Gem", figure->FindChild("Weapon"));
    gem->GetTransform()->SetLocalPosition({0, 20, 0});
    auto* gemImage = gem->AddComponent<engine::Image>();
    gemImage->SetSprite("gem", {8, 8});
    // The trail initialised itself when it was added, before the gem existed, so Init has to run
    // again to pick the gem up.
    trail->Init();
    figure->GetTransform()->SetPosition({1, 0, 0});
    gem->GetTransform()->SetLocalPosition({0, 30, 0});  // the gem moves on the weapon after the copy was made
    Step();
    ASSERT_EQ(Trails().size(), 1u);
    auto images = Trails()[0]->GetComponentsInChildren<engine::Image>();
    // Three images and not four: the gem lies inside the weapon and could be copied once with it
    // and once by itself.
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[2]->Sprite(), "gem");
    // The gem moved from 20 to 30 after the template was made, so the copy has to take its
    // position from the live graphic when it is drawn.
    EXPECT_EQ(images[2]->GetTransform()->Position(), gem->GetTransform()->Position());
}

TEST_F(GraphicTrailTest, CopiesFadeAndComeBackToThePool) {
    game::GhostTrailEffectGraphic* trail = MakeFigure();
    Step();
    trail->GetTransform()->SetPosition({1, 0, 0});
    Step();
    ASSERT_EQ(Trails().size(), 1u);
    auto* group = Trails()[0]->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // After 0.25 seconds the copy is partly transparent, and after 0.55 it is back in the pool, so
    // the fade ends somewhere in between.
    RunFor(0.25);
    EXPECT_GT(group->Alpha(), 0);
    EXPECT_LT(group->Alpha(), 1);
    RunFor(0.3);
    EXPECT_TRUE(Trails().empty());
    EXPECT_EQ(trail->IdleCount(), 1);

    // One copy is idle at this point. The move draws a copy and the idle count falls to 0, so the
    // pooled one was used and no new one was built.
    trail->GetTransform()->SetPosition({2, 0, 0});
    Step();
    EXPECT_EQ(Trails().size(), 1u);
    EXPECT_EQ(trail->IdleCount(), 0) << "the returned copy is rented again";
}

TEST_F(GraphicTrailTest, ClearStopsTrackingAndEmptiesTheTemplate) {
    game::GhostTrailEffectGraphic* trail = MakeFigure();
    Step();
    trail->GetTransform()->SetPosition({1, 0, 0});
    Step();
    RunFor(0.6);
    // An idle copy must exist before the Clear, or the count of 0 afterwards would prove nothing.
    ASSERT_EQ(trail->IdleCount(), 1);
    trail->Clear();
    EXPECT_FALSE(trail->IsTracking());
    EXPECT_EQ(trail->containerTemplate()->ChildCount(), 0);
    EXPECT_EQ(trail->IdleCount(), 0);
    trail->GetTransform()->SetPosition({3, 0, 0});
    Step();
    EXPECT_TRUE(Trails().empty());
}

TEST_F(GraphicTrailTest, AMaterialTintsEveryCopy) {
    game::GhostTrailEffectGraphic* trail = MakeFigure();
    trail->effectMaterial = "GhostGlow";
    trail->effectColor = {1, 0, 1, 1};
    trail->Init();  // it initialised when it was added, before its settings
    EXPECT_EQ(trail->currentMaterial(), "GhostGlow");
    // The argument includes inactive objects. The template is inactive, so without it the list
    // would be empty and the loop would check nothing.
    for (engine::Image* image : trail->containerTemplate()->GetComponentsInChildren<engine::Image>(true)) {
        EXPECT_EQ(image->MaterialName(), "GhostGlow");
        EXPECT_EQ(image->GetColor(), (engine::Color{1, 0, 1, 1}));
    }
    EXPECT_EQ(trail->GetGameObject()->GetComponent<engine::Image>()->MaterialName(), "") << "the figure is untouched";
}

class ParabolaLineTest : public testsupport::BattleSandbox {};

TEST_F(ParabolaLineTest, TwentyPointsFromOneTwentiethToTheEnd) {
    engine::GameObject* go = engine::GameObject::Create("Line");
    auto* line = go->AddComponent<game::ParabolaLine>();
    line->lineRenderer = go->AddComponent<engine::LineRenderer>();
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    b->GetTransform()->SetPosition({2, 0, 0});
    Step();
    EXPECT_EQ(line->lineRenderer->PositionCount(), 0);  // no points set: nothing drawn
    line->beginPoint = a->GetTransform();
    // Both ends have to be set before a curve is drawn; the step above had neither and left the
    // line empty.
    line->endPoint = b->GetTransform();
    Step();
    // Point i lies at t = (i + 1) / 20, so the curve leaves out its start and reaches its end
    // exactly.
    ASSERT_EQ(line->lineRenderer->PositionCount(), 20);
    engine::Vector3 first = line->lineRenderer->GetPosition(0);
    // t = 0.05 of the quadratic curve through the raised middle (1, 0.1).
    EXPECT_NEAR(first.x, 0.1f, 1e-5);
    EXPECT_NEAR(first.y, 2 * 0.95f * 0.05f * 0.1f, 1e-6);
    EXPECT_NEAR(line->lineRenderer->GetPosition(19).x, 2, 1e-5);
    // Index 9 is t = 0.5, where the height is 2 × 0.5 × 0.5 × 0.1 = 0.05, half that of the raised
    // middle point.
    EXPECT_NEAR(line->lineRenderer->GetPosition(9).y, 0.05f, 1e-6);
    // The texture offset has moved below zero by now, so the texture shifts along the line while
    // it is drawn.
    EXPECT_LT(line->lineRenderer->TextureOffset().x, 0);
}

}  // namespace
