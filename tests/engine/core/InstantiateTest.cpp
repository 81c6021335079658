/*
 * Builds small object trees, copies them with GameObject::Instantiate and compares the copy with
 * literal values: settings, hook order, active state, placement and the choice of components
 * carried over. Counted components append their Awake and OnEnable calls to one list shared by
 * originals and copies. The fixture empties that list before a test, and tests that use Counted
 * empty it again right before copying, so what it then holds comes from the copy alone.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "tests/support/World.hpp"

using namespace engine;

namespace {
// One list for the whole tree, so the order of its entries is the order in which the hooks ran
// across objects.
std::vector<std::string> g_InstantiateCalls;

// Copies itself and records, when it wakes, how many children its object has by then.
class Counted : public Component {
public:
    explicit Counted(std::string tag) : m_Tag(std::move(tag)) {}
    // Set after AddComponent, so a copied field can be told from a fresh one: a component merely
    // constructed anew would hold 0.
    int value = 0;

protected:
    // Goes through the implicit copy constructor, so m_Tag and value travel with the copy. A new
    // member is copied too, as long as it stays copyable.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Counted>(*this); }
    void Awake() override {
        // The count is taken inside the hook itself. A parent that woke before its children were
        // attached would log 0 here, which a check made after Instantiate could not reveal.
        g_InstantiateCalls.push_back(m_Tag + ".Awake children=" + std::to_string(GetGameObject()->ChildCount()));
    }
    void OnEnable() override { g_InstantiateCalls.push_back(m_Tag + ".OnEnable"); }

private:
    // A copy keeps the tag, so its entries read exactly like those of its original; only the
    // clearing of the list tells them apart.
    std::string m_Tag;
};

// Does not copy itself.
class InstantiatePlain : public Component {};

// Derives from a copying component without copying itself: a copy would come back as an Image.
class FancyImage : public Image {};

class InstantiateTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The list is a global and outlives a single test, so entries of an earlier test in the
        // same process would otherwise show up in the comparisons.
        g_InstantiateCalls.clear();
    }
};
}  // namespace

TEST_F(InstantiateTest, CopiesTheTreeWithItsSettings) {
    auto* root = GameObject::CreateUI("Figure");
    root->SetLayer(5);
    RectTransform* rect = root->GetRectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta({-20, 80});
    rect->SetAnchoredPosition({3, 4});
    rect->SetLocalScale({2, 2, 1});
    auto* image = root->AddComponent<Image>();
    image->SetSprite("hero", {64, 32});
    image->SetColor({1, 0, 0, 0.5f});
    image->SetRaycastTarget(false);
    image->SetMaterialName("Glow");
    root->AddComponent<CanvasGroup>()->SetAlpha(0.25f);
    auto* label = GameObject::CreateUI("Label", root);
    auto* text = label->AddComponent<Text>();
    text->SetText("Lv.3");
    text->SetFontSize(22);
    label->AddComponent<Outline>()->SetEffectDistance({2, -2});
    // Made with Create, not CreateUI, so the tree mixes both kinds of transform. The copy must
    // keep this one without a RectTransform, which is checked below.
    auto* hidden = GameObject::Create("Hidden", root);
    hidden->SetActive(false);
    hidden->GetTransform()->SetLocalPosition({1, 2, 3});

    GameObject* copy = GameObject::Instantiate(*root);

    ASSERT_NE(copy, root);
    EXPECT_EQ(copy->Name(), "Figure");
    EXPECT_EQ(copy->Layer(), 5);
    RectTransform* copyRect = copy->GetRectTransform();
    // Fatal, because the next lines dereference the pointer; the other null checks on copies
    // follow the same rule.
    ASSERT_NE(copyRect, nullptr);
    EXPECT_EQ(copyRect->AnchorMax(), (Vector2{1, 0}));
    EXPECT_EQ(copyRect->Pivot(), (Vector2{0.5f, 0}));
    EXPECT_EQ(copyRect->SizeDelta(), (Vector2{-20, 80}));
    EXPECT_EQ(copyRect->AnchoredPosition(), (Vector2{3, 4}));
    EXPECT_EQ(copyRect->LocalScale(), (Vector3{2, 2, 1}));
    auto* copyImage = copy->GetComponent<Image>();
    ASSERT_NE(copyImage, nullptr);
    ASSERT_NE(copyImage, image);
    EXPECT_EQ(copyImage->Sprite(), "hero");
    EXPECT_EQ(copyImage->SpriteSize(), (Vector2{64, 32}));
    EXPECT_EQ(copyImage->GetColor(), (Color{1, 0, 0, 0.5f}));
    EXPECT_FALSE(copyImage->RaycastTarget());
    EXPECT_EQ(copyImage->MaterialName(), "Glow");
    // The copied component must belong to the new object; an owner carried over from the original
    // would pass the value checks above.
    EXPECT_EQ(copyImage->GetGameObject(), copy);
    EXPECT_FLOAT_EQ(copy->GetComponent<CanvasGroup>()->Alpha(), 0.25f);

    ASSERT_EQ(copy->ChildCount(), 2);
    GameObject* copyLabel = copy->FindChild("Label");
    ASSERT_NE(copyLabel, nullptr);
    ASSERT_NE(copyLabel, label);
    EXPECT_EQ(copyLabel->GetComponent<Text>()->GetText(), "Lv.3");
    EXPECT_EQ(copyLabel->GetComponent<Text>()->FontSize(), 22);
    EXPECT_EQ(copyLabel->GetComponent<Outline>()->EffectDistance(), (Vector2{2, -2}));
    GameObject* copyHidden = copy->FindChild("Hidden");
    ASSERT_NE(copyHidden, nullptr);
    EXPECT_FALSE(copyHidden->ActiveSelf());
    EXPECT_EQ(copyHidden->GetRectTransform(), nullptr);
    EXPECT_EQ(copyHidden->GetTransform()->LocalPosition(), (Vector3{1, 2, 3}));

    // Comes last because it overwrites a colour compared earlier. The original must still be red
    // at half alpha.
    copyImage->SetColor(Color::White());
    EXPECT_EQ(image->GetColor(), (Color{1, 0, 0, 0.5f})) << "the copy shares nothing with its original";
    EXPECT_NE(copyImage->InstanceId(), image->InstanceId());
}

TEST_F(InstantiateTest, HooksRunOnceTheWholeTreeIsBuilt) {
    auto* root = GameObject::Create("Root");
    root->AddComponent<Counted>("root");
    GameObject::Create("Child", root)->AddComponent<Counted>("child");
    g_InstantiateCalls.clear();

    GameObject* copy = GameObject::Instantiate(*root);

    // Hooks go object by object, parent first: the root wakes with its one child already attached
    // and is enabled, and only then does the child wake. It is not a pass of Awake calls followed
    // by a pass of OnEnable calls.
    EXPECT_EQ(g_InstantiateCalls, (std::vector<std::string>{"root.Awake children=1", "root.OnEnable", "child.Awake children=0",
                                                 "child.OnEnable"}));
    EXPECT_TRUE(copy->ActiveInHierarchy());
}

TEST_F(InstantiateTest, AnInactiveOriginalGivesASleepingCopy) {
    auto* root = GameObject::Create("Template");
    root->AddComponent<Counted>("t")->value = 7;
    root->SetActive(false);
    g_InstantiateCalls.clear();

    GameObject* copy = GameObject::Instantiate(*root);

    EXPECT_FALSE(copy->ActiveSelf());
    // Copying an inactive tree runs no hooks, yet the field values are already in place, as the
    // next check shows.
    EXPECT_TRUE(g_InstantiateCalls.empty());
    EXPECT_EQ(copy->GetComponent<Counted>()->value, 7);
    // Awake was put off, not dropped: the first activation delivers it, followed by OnEnable.
    copy->SetActive(true);
    EXPECT_EQ(g_InstantiateCalls, (std::vector<std::string>{"t.Awake children=0", "t.OnEnable"}));
}

TEST_F(InstantiateTest, ComponentsThatDoNotCopyAreLeftOut) {
    auto* root = GameObject::CreateUI("Root");
    root->AddComponent<InstantiatePlain>();
    root->AddComponent<FancyImage>();
    auto* disabled = root->AddComponent<Text>();
    disabled->SetEnabled(false);
    auto* doomed = root->AddComponent<CanvasGroup>();
    // No frame is run between this call and the copy, so the test covers the time in which
    // destruction has been requested.
    Object::Destroy(doomed);

    GameObject* copy = GameObject::Instantiate(*root);

    EXPECT_EQ(copy->GetComponent<InstantiatePlain>(), nullptr);
    // Asking for the base type is deliberate: the Clone inherited from Image would produce a plain
    // Image, and this query would find it.
    EXPECT_EQ(copy->GetComponent<Image>(), nullptr) << "no base-class copy stands in for a subclass";
    EXPECT_EQ(copy->GetComponent<CanvasGroup>(), nullptr) << "a component being destroyed is not copied";
    // Being disabled is a setting to carry over, not a reason to leave the component out.
    ASSERT_NE(copy->GetComponent<Text>(), nullptr);
    EXPECT_FALSE(copy->GetComponent<Text>()->Enabled());
}

TEST_F(InstantiateTest, PlacementIsLocalOrWorld) {
    auto* origin = GameObject::Create("Origin");
    origin->GetTransform()->SetPosition({10, 0, 0});
    auto* original = GameObject::Create("Thing", origin);
    original->GetTransform()->SetLocalPosition({1, 2, 0});
    auto* parent = GameObject::Create("Elsewhere");
    parent->GetTransform()->SetPosition({-5, 0, 0});
    parent->GetTransform()->SetLocalScale({2, 2, 2});

    // The local copy keeps (1, 2, 0) as its offset, so under this parent it lands at -5 + 2 * 1 =
    // -3 in x and 4 in y. The world copy keeps the original's place, 10 + 1 = 11 in x, and its
    // size, so its own offset becomes (8, 1, 0) and its scale 0.5 to cancel the parent's 2.
    GameObject* local = GameObject::Instantiate(*original, parent);
    GameObject* world = GameObject::Instantiate(*original, parent, true);

    EXPECT_EQ(local->Parent(), parent);
    EXPECT_EQ(local->GetTransform()->LocalPosition(), (Vector3{1, 2, 0}));
    EXPECT_EQ(world->GetTransform()->Position(), (Vector3{11, 2, 0}));
    EXPECT_EQ(world->GetTransform()->LossyScale(), (Vector3{1, 1, 1}));
    // Without a parent argument the copy becomes a root; it does not join its original under
    // Origin.
    EXPECT_EQ(GameObject::Instantiate(*original)->Parent(), nullptr);
}

TEST_F(InstantiateTest, ACopyMayGoUnderItsOwnOriginal) {
    auto* figure = GameObject::Create("Figure");
    auto* holder = GameObject::Create("Holder", figure);
    GameObject::Create("Part", figure);

    // The destination lies inside the tree being copied. A copy that was attached first and then
    // walked the live children would meet itself again.
    GameObject* copy = GameObject::Instantiate(*figure, holder);

    EXPECT_EQ(copy->Parent(), holder);
    ASSERT_EQ(copy->ChildCount(), 2);
    // Index 0 is the copied Holder, as it was created first. One child there would mean that the
    // copy contains itself.
    EXPECT_EQ(copy->GetChild(0)->ChildCount(), 0) << "the holder is copied as it was before the copy";
    EXPECT_EQ(copy->GetChild(1)->Name(), "Part");
}
