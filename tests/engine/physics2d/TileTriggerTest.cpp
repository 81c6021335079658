// A trigger tile layer whose tiles change under a body: the body stays inside unless its own cells go.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics2d/Tilemap.hpp"
#include "tests/support/World.hpp"

namespace {

class TileTriggerProbe : public engine::PhysicsBehaviour2D {
public:
    std::vector<std::string> events;

protected:
    // Writes one entry per callback without folding, so a needless exit and enter pair after a
    // rebuild would show in the list.
    void OnTriggerEnter2D(engine::Collider2D*) override { events.push_back("enter"); }
    void OnTriggerExit2D(engine::Collider2D*) override { events.push_back("exit"); }
};

class TileTriggerTest : public testsupport::WorldTest {};

TEST_F(TileTriggerTest, SettingOtherTilesKeepsTheBodyInsideAndClearingItsCellsLetsItOut) {
    engine::GameObject* layer = engine::GameObject::Create("Ice");
    auto* map = layer->AddComponent<engine::Tilemap>();
    // Fills cells 0 to 5 in both directions. The body below covers 1.25 to 1.75, which lies wholly
    // in cell {1, 1}.
    map->FillRect({0, 0}, {6, 6}, "Ice");
    layer->AddComponent<engine::TilemapCollider2D>()->SetIsTrigger(true);
    auto* probe = layer->AddComponent<TileTriggerProbe>();
    engine::GameObject* body = engine::GameObject::Create("Car");
    body->GetTransform()->SetPosition({1.5f, 1.5f, 0});
    body->AddComponent<engine::Rigidbody2D>();
    body->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    Step(3, 0.02f);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"enter"}));
    Step(60, 0.02f);  // long enough for the body to fall asleep
    for (int i = 0; i < 4; ++i) {
        // Clears {5, 0} and {5, 2} and sets {5, 1} and {5, 3} to the name they already have, all
        // away from the body.
        map->SetTile({5, i}, i % 2 ? "Ice" : "");  // the layer is rebuilt each time
        Step(2, 0.02f);
    }
    // Swaps a tile for one of another name, so the cell changes without being emptied.
    map->SetTile({4, 4}, "Hole");
    Step(2, 0.02f);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"enter"}));
    // This is the one cell the body stands on. The exit must come although the body itself hasn't
    // moved and may be asleep.
    map->SetTile({1, 1}, "");
    Step(2, 0.02f);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"enter", "exit"}));
    // Three cells were cleared, but row 5 and column 5 still hold tiles, so the size stays 6 by 6.
    EXPECT_EQ(map->size(), (engine::Vector2Int{6, 6})) << "the bounds hold the cells set";
}

}  // namespace
