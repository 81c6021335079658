/*
 * Builds the world a screen test runs in and takes it down again. SetUp points the client's
 * settings at the local backend, signs in to two environments, registers the panels, loads the
 * interface root and puts a new game state in place; each stage uses what the one before it set
 * up. Cloud calls arrive on the backend's thread, are noted in a shared list and go to the handler
 * a test gave through Answer. The mutex guards that list and the handler map, since the test's
 * thread reads and fills them meanwhile.
 */
#include "tests/support/ScreenWorld.hpp"

#include <algorithm>
#include <memory>

#include "backend/MatchService.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Screen.hpp"
#include "game/account/NoticePanel.hpp"
#include "game/account/RatingPanel.hpp"
#include "game/account/SettingsPanel.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/CurrencyReceivedPanel.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/driving/garage/CarInfoPanel.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/Font.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/UIContent.hpp"
#include "tests/support/UiBuilder.hpp"

namespace testsupport {

namespace {

const char* GAME_ENV = "game";
// Test-only values of the word service.
const char* WORD_SECRET = "fedcba9876543210fedcba9876543210";
const char* WORD_APP = "screens";

}  // namespace

void ScreenWorldTest::SetUp() {
    WorldTest::SetUp();
    game::TcbUtil::Reset();
    engine::cloud::Settings settings;
    // The account environment keeps the id that default settings carry; the game environment is
    // named by the constant above.
    server.AddEnvironment(settings.accountEnvId);
    server.AddEnvironment(GAME_ENV);
    settings.backendEndpoint = server.Endpoint();
    settings.sensitiveWordServiceHost = "http://" + server.Endpoint();
    settings.sensitiveWordApp = WORD_APP;
    settings.sensitiveWordSecret = WORD_SECRET;
    engine::cloud::Settings::SetCurrent(settings);
    // The word service gets the same secret as the client settings, so both ends must be changed
    // together.
    server.RegisterGet(backend::MATCH_SERVICE_PATH, backend::MakeMatchService(WORD_SECRET, {"坏人"}));
    for (const char* function : {"data", "account", "battle", "activity", "warehouse"})
        server.Register(function, "", [this](const backend::CallContext& c) {
            // The handler is copied under the lock and run after its release. It may therefore
            // call Answer or Calls itself, which would deadlock on this non-recursive mutex
            // otherwise, and a test may replace the entry while the old handler still runs.
            Handler handler;
            {
                std::lock_guard lock(m_Mutex);
                // Noted before the lookup, so a command without a handler shows up in Calls and
                // CallOrder too.
                m_Calls.emplace_back(c.command, c.params);
                auto it = m_Handlers.find(c.function + "/" + c.command);
                if (it != m_Handlers.end()) handler = it->second;
            }
            return handler ? handler(c) : Refused("no answer for " + c.command);
        });
    // A failed ASSERT returns from SetUp at once, so the later stages are skipped.
    ASSERT_TRUE(
        Await(game::TcbUtil::accountApp()->SignInWithTicketAsync(server.IssueTicket(settings.accountEnvId, "u1")))
            .Ok());
    auto gameApp = engine::cloud::CloudApp::Create(GAME_ENV, game::TcbUtil::TIME_OUT);
    ASSERT_TRUE(Await(gameApp->SignInWithTicketAsync(server.IssueTicket(GAME_ENV, "u1"))).Ok());
    game::TcbUtil::SetGameApp(gameApp);

    engine::Screen::SetResolution(1920, 1080);
    game::RegisterUIFrameworkContent();
    game::Font::Register(game::UIManager::DEFAULT_FONT_NAME);
    game::RegisterRewardPanelContent();
    game::RegisterCurrencyReceivedPanelContent();
    game::RegisterItemInfoPanelContent();
    game::RegisterCarInfoPanelContent();
    game::RegisterSettingsPanelContent();
    game::RegisterNoticePanelContent();
    game::RegisterRatingPanelContent();
    auto root = engine::Content::InstantiateAsync(game::UI_ROOT_ADDRESS);
    Step();
    // One Step has to be enough to load the root. The result is read after IsDone has held, thanks
    // to the short circuit.
    ASSERT_TRUE(root->IsDone() && root->Result().Succeeded());
    engine::Object::DontDestroyOnLoad(root->Result().value.Get());
    ASSERT_TRUE(game::UIManager::Available());

    auto state = std::make_shared<game::GameData>();
    state->userInfo.username = "指挥官";
    game::GameData::LoadCurrent(state);
}

void ScreenWorldTest::TearDown() {
    game::TcbUtil::Reset();
    engine::cloud::Settings::SetCurrent({});
    WorldTest::TearDown();
}

void ScreenWorldTest::Answer(const std::string& function, const std::string& command, Handler handler) {
    std::lock_guard lock(m_Mutex);
    // A second answer for the same function and command replaces the first.
    m_Handlers[function + "/" + command] = std::move(handler);
}

// The data goes in as it stands and must be a JSON value: Ok("[1]") gives
// {"code":1,"msg":"","data":[1]}.
std::string ScreenWorldTest::Ok(const std::string& dataJson) {
    return R"({"code":1,"msg":"","data":)" + dataJson + "}";
}

// The message is not escaped, so it must hold no quote, backslash or line break.
std::string ScreenWorldTest::Refused(const std::string& msg) { return R"({"code":0,"msg":")" + msg + "\"}"; }

std::vector<std::string> ScreenWorldTest::CallOrder() const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> commands;
    for (const auto& call : m_Calls) commands.push_back(call.first);
    return commands;
}

std::vector<std::string> ScreenWorldTest::Calls(const std::string& command) const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> params;
    // Matches the command alone: calls of the same command on two functions are returned together.
    for (const auto& [name, json] : m_Calls)
        if (name == command) params.push_back(json);
    return params;
}

std::vector<std::string> ScreenWorldTest::Hints() { return ToastTexts(); }

std::vector<std::string> ToastTexts() {
    std::vector<std::string> texts;
    auto* panel = game::UIManager::FindPanel<game::HintMessagePanel>();
    // Without a hint panel there are no toasts, which is an empty list and no error.
    if (!panel) return texts;
    for (const auto& item : panel->MsgItems())
        if (item && item->GetGameObject()->ActiveSelf() && item->contentLabel)
            texts.push_back(item->contentLabel->GetText());
    return texts;
}

}  // namespace testsupport

namespace testsupport {

// Compares whole texts; a part of a toast's text does not count as shown.
bool ScreenWorldTest::HintShown(const std::string& text) {
    const std::vector<std::string> hints = Hints();
    return std::find(hints.begin(), hints.end(), text) != hints.end();
}

}  // namespace testsupport
