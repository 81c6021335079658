/*
 * Checks that a BTServerActivator shows one of its two object lists and hides the other, as the
 * static isBTServer flag says.
 */
#include <gtest/gtest.h>

#include "game/app/BTServerActivator.hpp"
#include "game/data/GlobalDefine.hpp"
#include "tests/support/World.hpp"

namespace {

class BTServerActivatorTest : public testsupport::WorldTest {
protected:
    void TearDown() override {
        // The flag is static and would otherwise carry over into later tests.
        game::GlobalDefine::isBTServer = false;
        WorldTest::TearDown();
    }
};

TEST_F(BTServerActivatorTest, ShowsTheObjectsOfTheEditionWhenCreated) {
    for (bool bt : {false, true}) {
        SCOPED_TRACE(bt ? "BT edition" : "common edition");
        game::GlobalDefine::isBTServer = bt;
        auto* common = engine::GameObject::Create("Common");
        auto* special = engine::GameObject::Create("BT");
        // Starts in the opposite of the expected state, so an activator that does nothing fails.
        special->SetActive(!bt);
        auto* switchObject = engine::GameObject::Create("Switch");
        switchObject->SetActive(false);
        auto* activator = switchObject->AddComponent<game::BTServerActivator>();
        // The null entry must be tolerated.
        activator->m_CommonObjects = {common, nullptr};
        activator->m_BTServerObjects = {special};
        switchObject->SetActive(true);
        EXPECT_EQ(common->ActiveSelf(), !bt);
        EXPECT_EQ(special->ActiveSelf(), bt);
    }
}

}  // namespace
