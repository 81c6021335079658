#include <gtest/gtest.h>

#include "engine/anim/Particles.hpp"
#include "engine/anim/Skeleton.hpp"
#include "game/battle/view/GhostTrailEffect.hpp"
#include "game/battle/view/ParabolaLine.hpp"
#include "game/ui/MeshGraphic.hpp"
#include "tests/support/BattleSandbox.hpp"

namespace {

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
        return figure->AddComponent<game::GhostTrailEffectSkeleton>();
    }
    int Copies() const {
        int n = 0;
        for (engine::GameObject* child : canvas->Children())
            n += child->Name() == "MeshGraphic" && !child->IsPendingDestroy();
        return n;
    }
};

TEST_F(GhostTrailTest, AJumpDrawsOneCopyPerFrame) {
    game::GhostTrailEffectSkeleton* trail = MakeFigure();
    Step();
    ASSERT_TRUE(trail->IsTracking());
    trail->GetTransform()->SetPosition({2, 0, 0});  // four thresholds in one frame
    Step();
    EXPECT_EQ(Copies(), 1);
    Step();
    EXPECT_EQ(Copies(), 1);  // standing still draws nothing
}

TEST_F(GhostTrailTest, SlowMovesDrawOnePerThresholdAndCopiesFade) {
    game::GhostTrailEffectSkeleton* trail = MakeFigure();
    Step();
    for (int i = 1; i <= 10; ++i) {
        trail->GetTransform()->SetPosition({0.1f * static_cast<float>(i), 0, 0});
        Step();
    }
    EXPECT_EQ(Copies(), 2);
    engine::GameObject* copy = canvas->FindChild("MeshGraphic");
    auto* graphic = copy->GetComponent<game::MeshGraphic>();
    ASSERT_NE(graphic->mesh(), nullptr);
    EXPECT_EQ(graphic->mesh()->vertices.size(), 4u);
    EXPECT_NEAR(graphic->mesh()->GetBounds().size.x, 40, 0.01);
    EXPECT_LT(copy->SiblingIndex(), trail->GetGameObject()->SiblingIndex());
    RunFor(0.6);
    EXPECT_EQ(Copies(), 0);
}

TEST_F(GhostTrailTest, ClearStopsTracking) {
    game::GhostTrailEffectSkeleton* trail = MakeFigure();
    Step();
    trail->Clear();
    trail->GetTransform()->SetPosition({3, 0, 0});
    Step();
    EXPECT_EQ(Copies(), 0);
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
    line->endPoint = b->GetTransform();
    Step();
    ASSERT_EQ(line->lineRenderer->PositionCount(), 20);
    engine::Vector3 first = line->lineRenderer->GetPosition(0);
    // t = 0.05 of the quadratic curve through the raised middle (1, 0.1).
    EXPECT_NEAR(first.x, 0.1f, 1e-5);
    EXPECT_NEAR(first.y, 2 * 0.95f * 0.05f * 0.1f, 1e-6);
    EXPECT_NEAR(line->lineRenderer->GetPosition(19).x, 2, 1e-5);
    EXPECT_NEAR(line->lineRenderer->GetPosition(9).y, 0.05f, 1e-6);
    EXPECT_LT(line->lineRenderer->TextureOffset().x, 0);
}

}  // namespace
