#include <gtest/gtest.h>

#include "engine/core/Object.hpp"
#include "game/ui/MonoSingleton.hpp"
#include "tests/support/World.hpp"

using engine::GameObject;

namespace {

class Hud : public game::MonoSingleton<Hud> {
public:
    Hud* seenInAwake = nullptr;

protected:
    void OnAwake() override { seenInAwake = instance(); }
};

class MonoSingletonTest : public testsupport::WorldTest {};

TEST_F(MonoSingletonTest, LatestAwokenWinsAndDestroyedReadsNull) {
    auto* first = GameObject::Create("A")->AddComponent<Hud>();
    EXPECT_EQ(Hud::instance(), first);
    EXPECT_EQ(first->seenInAwake, first);

    // Not awoken while inactive: the stored instance stays until it wakes.
    auto* hidden = GameObject::Create("B");
    hidden->SetActive(false);
    auto* second = hidden->AddComponent<Hud>();
    EXPECT_EQ(Hud::instance(), first);
    hidden->SetActive(true);
    EXPECT_EQ(Hud::instance(), second);

    // Destroying an older one does not touch the newer reference.
    engine::Object::Destroy(first->GetGameObject());
    Step();
    EXPECT_EQ(Hud::instance(), second);
    engine::Object::Destroy(second->GetGameObject());
    Step();
    EXPECT_EQ(Hud::instance(), nullptr);
}

}  // namespace
