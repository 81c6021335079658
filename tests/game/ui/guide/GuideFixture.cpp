/*
 * Sets up a player, a local backend and a set of small panels, then creates the user-interface
 * root that the guide steps act on. The panel builders are registered here but run later, when a
 * panel is opened, so they see the player's data as the test has prepared it. Backend handlers
 * write to a call list that the tests read back through CallsBecome and Calls, with one mutex
 * guarding both the list and the prepared member answer. The root comes last in SetUp, after the
 * content and font it may need.
 */
#include "tests/game/ui/guide/GuideFixture.hpp"

#include "backend/Envelope.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/data/DataBridge.hpp"
#include "game/equipment/WarehousePanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/ClickArrowContainer.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/ui/Font.hpp"
#include "game/ui/UIContent.hpp"
#include "tests/support/Await.hpp"

namespace guidetest {

using engine::GameObject;
using engine::Vector2;

namespace {

// The object name matters to the tests, which tap buttons by it, as in Display::Tap("Start").
engine::Button* ButtonAt(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size = {160, 80}) {
    engine::Button* button = game::MakeButton(name, parent, name);
    button->GetRectTransform()->SetAnchoredPosition(centre);
    button->GetRectTransform()->SetSizeDelta(size);
    return button;
}

// A side dropdown, collapsed: its container is scaled to nothing until the arrow opens it.
GameObject* Dropdown(const std::string& name, GameObject* parent, Vector2 centre,
                     const std::vector<std::string>& items) {
    GameObject* root = GameObject::CreateUI(name, parent);
    root->GetRectTransform()->SetAnchoredPosition(centre);
    root->GetRectTransform()->SetSizeDelta({200, 600});
    ButtonAt(game::ClickArrowContainer::ARROW_NAME, root, {0, 250}, {100, 60});
    GameObject* container = GameObject::CreateUI(game::ClickArrowContainer::CONTAINER_NAME, root);
    container->GetRectTransform()->SetSizeDelta({200, 400});
    // The items exist and can be found while collapsed, but with x and y scaled to 0 they cover no
    // area that could be tapped.
    container->GetRectTransform()->SetLocalScale(engine::Vector3{0, 0, 1});
    // Items go downwards in steps of 100: "Mail" is centred at 120 and "Friends" at 20, which
    // leaves a gap of 20 between buttons 80 high.
    float y = 120;
    for (const auto& item : items) {
        ButtonAt(item, container, {0, y});
        y -= 100;
    }
    // Added last, when the arrow and the container already exist under the names the component
    // defines.
    root->AddComponent<game::ClickArrowContainer>();
    return root;
}

}  // namespace

void GuideWorld::SetUp() {
    BackendWorldTest::SetUp();
    // The client seals its calls in the cipher envelope.
    server.SetDecoder(backend::XxteaEnvelopeDecoder(engine::cloud::Settings().salt));
    game::TcbUtil::SetGameApp(app);
    player = std::make_shared<game::GameData>();
    // The fixture and the game share this one object, so a flag that a test changes through player
    // is what the conditions read.
    game::GameData::current = player;
    game::DataBridge::Init(player);
    engine::Screen::SetResolution(1920, 1080);
    game::RegisterUIFrameworkContent();
    game::Font::Register(game::UIManager::DEFAULT_FONT_NAME);

    game::RegisterPanelContent<game::MainViewPanel>(
        [](GameObject* root) {
            game::BuildMainViewContent(root);
            Dropdown("Left", root, {-800, 0}, {"Mail", "Friends"});
            Dropdown("Right", root, {800, 0}, {"Shop"});
        },
        [](game::MainViewPanel* panel) {
            GameObject* go = panel->GetGameObject();
            // The names must match those given to Dropdown above, because the arrows are looked up
            // by them.
            panel->leftArrow = go->FindChild("Left")->GetComponent<game::ClickArrowContainer>();
            panel->rightArrow = go->FindChild("Right")->GetComponent<game::ClickArrowContainer>();
        });
    game::RegisterWarehousePanelContent();
    game::RegisterPanelContent<game::MemberPanel>([](GameObject* root) {
        GameObject* window = game::MakeWindow(root, {1600, 900});
        window->AddComponent<engine::ScrollRect>();
        float x = -600;
        int i = 0;
        // One cell for each member present when the panel is built: Member0 at x = -600, Member1
        // at -400. A member added afterwards gets no cell from this loop, so tests fill
        // characterDatas before the panel opens.
        for (const auto& member : game::GameData::current->characterDatas) {
            engine::Button* cell = ButtonAt("Member" + std::to_string(i++), window, {x, 0}, {150, 200});
            cell->GetGameObject()->AddComponent<game::MemberCell>()->SetData(member);
            x += 200;
        }
    });
    game::RegisterPanelContent<game::DrawHeroInfoPanel>(
        [](GameObject* root) {
            ButtonAt("Close", game::MakeWindow(root), {0, -150});
        },
        [this](game::DrawHeroInfoPanel* panel) {
            auto* close = panel->GetGameObject()->Find("Window/Close")->GetComponent<engine::Button>();
            // The subscription is kept in the fixture because this lambda's locals are gone long
            // before the button is tapped.
            m_Clicks.push_back(close->onClick.AddListener([] { game::UIManager::Hide<game::DrawHeroInfoPanel>(); }));
        });
    game::RegisterPanelContent<ProbeGuidePanel>(
        [](GameObject* root) {
            ButtonAt("Start", game::MakeWindow(root), {0, 0});
            // This object name is the second part of the path "ProbeGuidePanel/Detail".
            GameObject* detail = GameObject::CreateUI("Detail", root);
            detail->GetRectTransform()->StretchToParent();
            ButtonAt("Confirm", game::MakeWindow(detail), {0, -100});
            detail->AddComponent<DetailSubPanel>();
            // The controller is added once the sub-panel is in place below the root.
            root->AddComponent<game::UISubPanelController>();
        },
        [this](ProbeGuidePanel* panel) {
            GameObject* go = panel->GetGameObject();
            m_Clicks.push_back(go->Find("Window/Start")->GetComponent<engine::Button>()->onClick.AddListener([this] {
                ++startClicks;
            }));
            m_Clicks.push_back(
                go->Find("Detail/Window/Confirm")->GetComponent<engine::Button>()->onClick.AddListener([this] {
                    ++confirmClicks;
                }));
        });

    auto record = [this](const backend::CallContext& c) {
        std::lock_guard lock(m_Mutex);
        m_Calls.push_back({c.function, c.command, c.params});
    };
    // The handler holds its own copy of record, since the local in SetUp no longer exists when
    // calls arrive.
    server.Register("data", "finishGuide", [record](const backend::CallContext& c) -> std::string {
        record(c);
        return R"({"code":1,"msg":"","data":"ok"})";
    });
    server.Register("member", "generateInitialMember", [this, record](const backend::CallContext& c) -> std::string {
        record(c);
        // Must come after record(c), which takes and releases the same mutex. std::mutex is not
        // recursive, so locking before that call would block the handler on itself.
        std::lock_guard lock(m_Mutex);
        // A refusal takes precedence over the member record. Both texts are pasted in unescaped,
        // so the message must be fit for a JSON string and the record must be a complete JSON
        // value.
        if (!m_MemberRefusal.empty()) return R"({"code":0,"msg":")" + m_MemberRefusal + R"(","data":null})";
        return R"({"code":1,"msg":"","data":)" + m_MemberJson + "}";
    });

    auto root = engine::Content::InstantiateAsync(game::UI_ROOT_ADDRESS);
    Step();
    ASSERT_TRUE(root->IsDone() && root->Result().Succeeded());
    engine::Object::DontDestroyOnLoad(root->Result().value.Get());
    // Mask() dereferences this instance without a check of its own.
    ASSERT_NE(game::GuideMask::instance(), nullptr);
}

engine::DisplayResult GuideWorld::Tap(const std::string& path) { return engine::Display::Tap(path); }

GameObject* GuideWorld::Find(const std::string& pathBelowPanelRoot) {
    return game::UIManager::RootPanel()->GetGameObject()->Find(pathBelowPanelRoot);
}

// Satisfied by n or more calls, so a test that rules out extra ones must also look at the size of
// Calls(). The lock is released between polls, which lets handlers add their calls.
bool GuideWorld::CallsBecome(std::size_t n) {
    return testsupport::StepUntil([&] {
        std::lock_guard lock(m_Mutex);
        return m_Calls.size() >= n;
    });
}

// Returns a copy made under the lock, so the caller can go through it while further calls arrive.
std::vector<Call> GuideWorld::Calls() {
    std::lock_guard lock(m_Mutex);
    return m_Calls;
}

void GuideWorld::AnswerMember(std::string memberJson, std::string refusal) {
    // Both values change under one lock, so a handler never pairs a new record with an old
    // refusal. They stay in force until the next call here, and leaving out the refusal clears an
    // earlier one.
    std::lock_guard lock(m_Mutex);
    m_MemberJson = std::move(memberJson);
    m_MemberRefusal = std::move(refusal);
}

}  // namespace guidetest
