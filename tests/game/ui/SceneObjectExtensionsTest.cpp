/*
 * Checks two scene helpers on small object trees: one that returns an existing component or adds
 * it, and one that sets the layer of an object, with or without its descendants.
 */
#include <gtest/gtest.h>

#include "game/ui/SceneObjectExtensions.hpp"
#include "tests/support/World.hpp"

using engine::GameObject;
using game::SceneObjectExtensions;

namespace {

class Marker : public engine::Component {};

class SceneObjectExtensionsTest : public testsupport::WorldTest {};

TEST_F(SceneObjectExtensionsTest, CheckComponentAddsOnlyWhenMissing) {
    auto* go = GameObject::Create("Go");
    Marker* added = SceneObjectExtensions::CheckComponent<Marker>(go);
    ASSERT_NE(added, nullptr);
    // A second call must return the same instance; the count below also rules out an unnoticed
    // duplicate.
    EXPECT_EQ(SceneObjectExtensions::CheckComponent<Marker>(go), added);
    EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);
}

TEST_F(SceneObjectExtensionsTest, ChangeLayerReachesInactiveDescendantsOnlyWhenAsked) {
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root);
    auto* grandchild = GameObject::Create("Grandchild", child);
    auto* sibling = GameObject::Create("Sibling", root);
    // Switching the child off makes the grandchild inactive in the hierarchy too, so the recursive
    // call has to reach both.
    child->SetActive(false);
    // An object outside the tree, which shows that the change stays within the root's descendants.
    auto* outside = GameObject::Create("Outside");

    SceneObjectExtensions::ChangeLayer(root, 5, false);
    EXPECT_EQ(root->Layer(), 5);
    EXPECT_EQ(child->Layer(), 0);

    SceneObjectExtensions::ChangeLayer(root, 7, true);
    for (GameObject* go : {root, child, grandchild, sibling}) EXPECT_EQ(go->Layer(), 7) << go->Path();
    EXPECT_EQ(outside->Layer(), 0);

    // The reused list starts empty each time: a smaller subtree does not touch the earlier one.
    SceneObjectExtensions::ChangeLayer(grandchild, 2, true);
    EXPECT_EQ(grandchild->Layer(), 2);
    EXPECT_EQ(child->Layer(), 7);
}

}  // namespace
