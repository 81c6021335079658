// The start screen's entry into the game: the checks of the start button, the game server's
// connection and data, the push channel, and the server configuration that follows.
#include "game/account/AuthPanel.hpp"

#include <exception>
#include <string_view>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/SystemInfo.hpp"
#include "engine/json/Json.hpp"
#include "engine/net/Url.hpp"
#include "game/account/AntiAddictionManager.hpp"
#include "game/account/AntiAddictionPanel.hpp"
#include "game/account/AuthPanelDetail.hpp"
#include "game/account/ServerConfig.hpp"
#include "game/account/ServerListPanel.hpp"
#include "game/app/ApplicationManager.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/app/SettingsManager.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/MonsterFactory.hpp"
#include "game/data/GameDataReply.hpp"
#include "game/debug/DebugPanel.hpp"
#include "game/events/minigames/ActivityCenterPanel.hpp"
#include "game/events/soa/SOAServerRewardPage.hpp"
#include "game/modes/elite_bounty/EliteBountyPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/net/sdk/PushManager.hpp"
#include "game/progression/AutoPropulsionPanel.hpp"
#include "game/progression/CommanderManualPanel.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

using authdetail::BlockerScope;
using authdetail::PreloadPanelTask;

namespace {

constexpr int PUSH_ATTEMPTS = 3;

// The application closes the push channel once when it quits, however often the channel connects.
engine::Subscription s_QuitListener;
// Dropping the subscription makes IsActive false again, so the next successful connect after a
// reset adds a new quit listener.
const engine::ResetHook s_AuthPanelEntryReset{"AuthPanelEntry", [] { s_QuitListener.Dispose(); }};

// Request for a player with push switched on. GameDataParams is a separate type so that, with push
// off, the request has no push fields at all, rather than empty ones.
struct GameDataPushParams {
    int pushDeviceType = -1;
    std::optional<std::string> regId;  // null before the push service registered
    std::string deviceId;
    int deviceType = 0;
};
BOOST_DESCRIBE_STRUCT(GameDataPushParams, (), (pushDeviceType, regId, deviceId, deviceType))

struct GameDataParams {
    std::string deviceId;
    int deviceType = 0;
};
BOOST_DESCRIBE_STRUCT(GameDataParams, (), (deviceId, deviceType))

// The value of a query key, escaped, so no value can end its field or add another.
void AppendQueryValue(std::string& url, std::string_view key, std::string_view value) {
    // The key brings its own separator and equals sign, as in "&username=", and is added as it
    // stands; only the value is escaped, so "a&b" becomes "a%26b".
    url += key;
    url += engine::net::UrlEncode(value);
}

}  // namespace

// ---- the entry

engine::Task<void> AuthPanel::OnStartGameButtonClick() {
    // Held in an optional so it can be lowered before the function ends; otherwise the blocker
    // would stay up while the pop-up below opens.
    std::optional<BlockerScope> blocker(std::in_place, StringExtensions::Translate("数据请求中"));
    auto check = AntiAddictionManager::CheckPlayableAsync();
    PlayableResult result = co_await check;
    blocker.reset();
    const auto& [playable, message] = result;
    // Without a message there is nothing to tell the player, so the entry starts straight away.
    if (!message || message->empty()) {
        auto start = StartGame();
        co_await start;
        co_return;
    }
    auto show = UIManager::ShowAsync<AntiAddictionPanel>(true);
    AntiAddictionPanel* panel = co_await show;
    AAHintPanel* hint = panel ? panel->ShowSubPanel<AAHintPanel>() : nullptr;
    // The pop-up or its sub-panel could not be shown, so the click ends here without entering the
    // game.
    if (!hint) co_return;
    hint->SetContent(*message);
    if (playable) {
        // The confirm can come long after this coroutine has finished and the screen may be gone
        // by then, so the callback keeps a checked reference and not a bare `this`.
        engine::Ref<AuthPanel> self(this);
        hint->OnConfirm(
            [self] {
                if (self) self->StartGame().Forget();
            },
            StringExtensions::Translate("进入游戏"));
    } else {
        // The empty callback means that confirming starts nothing: a player who may not play stays
        // on this screen.
        hint->OnConfirm({}, StringExtensions::Translate("我知道了"));
    }
}

engine::Task<void> AuthPanel::StartGame() {
    // Consent is tested before anything is requested, so without it no playability check or login
    // is made from here.
    if (!TcbUtil::userData.privacyPolicyAgreed) {
        HintMessagePanel::Info(StringExtensions::Translate("勾选下方政策条款后即可进入游戏"));
        co_return;
    }
    // Asks again even after the button's own check, since time may have passed before the confirm.
    // A playable answer that carries a message passes here, so its notice is not shown a second
    // time.
    if (!AntiAddictionManager::isAdult()) {
        auto check = AntiAddictionManager::CheckPlayableAsync();
        PlayableResult result = co_await check;
        // An adult is answered without a message, and plays.
        if (!result.first && result.second && !result.second->empty()) {
            auto show = UIManager::ShowAsync<AntiAddictionPanel>(true);
            AntiAddictionPanel* panel = co_await show;
            if (AAHintPanel* hint = panel ? panel->ShowSubPanel<AAHintPanel>() : nullptr)
                hint->SetContent(result.second.value_or(""))->OnConfirm({}, StringExtensions::Translate("我知道了"));
            co_return;
        }
    }
    // Without a chosen server there is nothing to enter: the picker opens instead.
    if (!currentServerInfo) {
        ShowSubPanel<ServerListPanel>();
        co_return;
    }
    // An exception from any step of the entry ends here in the log. By then the blocker scope
    // inside EnterGameAsync has been unwound, so the player gets the screen back.
    try {
        auto enter = EnterGameAsync();
        co_await enter;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("进入游戏失败：") + e.what());
    }
}

engine::Task<void> AuthPanel::EnterGameAsync() {
    BlockerScope blocker;
    // A copy, because the shared value can be replaced or reset while the steps below are waiting.
    const ServerInfo server = *currentServerInfo;
    auto check = CheckAuthAsync(true, server.id);
    SimpleResponse auth = co_await check;
    if (!auth.succeed()) {
        blocker.Release();
        // The update box is already open in this case and the account itself is not at fault, so
        // the player stays signed in. For other failures the login is dropped, since
        // CheckAuthAsync has opened the login entry.
        if (auth.msg.value_or("") == VERSION_MISMATCH_HINT) co_return;
        auto logout = TcbUtil::LogoutAsync(true);
        co_await logout;
        co_return;
    }
    // Copied after the check has succeeded, so it is that account's data, and it stays the same
    // through the awaits that follow.
    const UserData userData = TcbUtil::userData;
    auto connect = TcbUtil::ConnectToGameServerAsync(server.tcbEnvId, userData.uid);
    SimpleResponse connected = co_await connect;
    if (!connected.succeed()) {
        HintMessagePanel::Error(connected.msg.value_or(""));
        co_return;
    }
    engine::Log::Info("游戏服务器连接成功，环境ID：" + server.tcbEnvId);

    auto services = ApplicationManager::DelayInitializedSDKAsync();
    // Awaited before the request is built, so the push registration id below is read after the
    // delayed services have started.
    co_await services;

    const std::string deviceId = engine::SystemInfo::DeviceUniqueIdentifier();
    JsonResponse<std::shared_ptr<GameData>> gameData;
    if (SettingsManager::settingsData().pushSwitch) {
        GameDataPushParams params{static_cast<int>(PushManager::deviceType()), PushManager::regId(),
                                  deviceId, TcbUtil::deviceType()};
        auto fetch = TcbUtil::CallFunctionAsync<std::shared_ptr<GameData>>("fetchGameData", params, false, true);
        gameData = co_await fetch;
    } else {
        GameDataParams params{deviceId, TcbUtil::deviceType()};
        auto fetch = TcbUtil::CallFunctionAsync<std::shared_ptr<GameData>>("fetchGameData", params, false, true);
        gameData = co_await fetch;
    }
    // A reply can succeed and still carry no data; that counts as a failure too, because the steps
    // below dereference the game data.
    if (!gameData.succeed() || !gameData.data) {
        HintMessagePanel::Error(StringExtensions::Translate(gameData.msg.value_or("")));
        co_return;
    }
    // Must come before the sign-in report and the push channel, which both read GameData::current.
    GameData::LoadCurrent(gameData.data);
    // Not awaited, so a slow or failed configuration query does not hold up the entry.
    LoadServerConfig();

    if (userData.isAdmin) {
        HintMessagePanel::Info("该账号为管理员，已开启控制台");
        UIManager::ShowAsync<DebugPanel>(false).Forget();
    }
    AnalyticsAgent::ProfileSignIn(GameData::current->uid);

    auto push = ConnectPushChannelAsync();
    // Waits for the attempts to finish but gets no result from them: the entry goes on the same
    // way with or without the channel.
    co_await push;
    // Lowered by hand because the coroutine may go on to wait for the manual below, and the scope
    // would hold the blocker up until then.
    blocker.Release();

    // The tasks must be added before LoadScene so that this load includes them. The factories are
    // skipped when already loaded, as after an earlier entry.
    if (!CharacterFactory::isLoaded()) SceneLoader::AddTask(CharacterFactory::PreloadAsync());
    if (!MonsterFactory::isLoaded()) SceneLoader::AddTask(MonsterFactory::PreloadAsync());
    SceneLoader::AddTask(PreloadPanelTask<MainViewPanel>());
    SceneLoader::AddTask(AutoPropulsionPanel::FetchLevelInfoAsync());
    SceneLoader::AddTask(RegimentPanel::FetchRegimentInfoAsync(true));
    SceneLoader::AddTask(SOAServerRewardPage::FetchTopProgressAsync());
    SceneLoader::AddTask(ActivityCenterPanel::FetchGameTypeAsync());
    SceneLoader::AddTask(EliteBountyPanel::FetchDataAsync());
    // True lets each queued pop-up add its preload to the same scene load.
    CheckNeedPopupPanels(true);

    if (!CommanderManualPanel::isFirstStartGame()) {
        SceneLoader::LoadScene(SceneLoader::MAIN, {}, true);
    } else {
        // On a first start the manual opens and no scene is loaded from here; the tasks added
        // above stay with the scene loader for the next load.
        auto manual = UIManager::ShowAsync<CommanderManualPanel>(true);
        co_await manual;
    }
}

std::string AuthPanel::BuildPushUrl(const std::string& wsUrl, const GameData& gameData, const UserData& userData) {
    std::string url = wsUrl;
    // The first key opens the query with "?", so the server's base must not already contain one.
    AppendQueryValue(url, "?uid=", gameData.userInfo.uid);
    AppendQueryValue(url, "&avatar=", gameData.userInfo.avatar);
    AppendQueryValue(url, "&deviceId=", engine::SystemInfo::DeviceUniqueIdentifier());
    AppendQueryValue(url, "&pi=", userData.aaData.pi);
    AppendQueryValue(url, "&username=", gameData.userInfo.username);
    return url;
}

engine::Task<void> AuthPanel::ConnectPushChannelAsync() {
    // Without a client, a chosen server or game data no address can be built, so the channel is
    // skipped quietly.
    if (!m_Client || !currentServerInfo || !GameData::current) co_return;
    // Built once and never logged: it carries the player's identity token.
    const std::string url = BuildPushUrl(currentServerInfo->wsUrl, *GameData::current, TcbUtil::userData);
    // The game environment's access token signs the handshake; read at each connect, so a
    // reconnect after a token refresh sends the new one.
    m_Client->handshakeHeaders = [] {
        const TcbUtil::App& app = TcbUtil::gameApp();
        // Without an app or a token the handshake goes out with no Authorization header, rather
        // than with an empty bearer value.
        if (!app || app->AccessToken().empty()) return engine::net::Headers{};
        return engine::net::Headers{{"Authorization", "Bearer " + app->AccessToken()}};
    };
    for (int attempt = 0; attempt < PUSH_ATTEMPTS; ++attempt) {
        auto connect = m_Client->ConnectAsync(url);
        auto [ok, message] = co_await connect;
        if (!ok) {
            engine::Log::Error("WebSocket服务器连接失败：" + message);
            // The next attempt follows at once with the same address. After the third failure the
            // loop ends and the coroutine returns normally.
            continue;
        }
        // Guards against one more listener on every entry. The callback captures the client and
        // not the panel, so it still works when this screen is gone at quit.
        if (!s_QuitListener.IsActive()) {
            ProtobufWebSocketClient* client = m_Client;
            s_QuitListener = engine::Application::quitting.AddListener([client] { client->Close(); });
        }
        engine::Log::Info("WebSocket服务器连接成功");
        co_return;
    }
}

// ---- server configuration

void AuthPanel::LoadServerConfig() { LoadServerConfigAsync().Forget(); }

engine::Task<void> AuthPanel::LoadServerConfigAsync() {
    // Not tied to the screen: the answer still counts once "Main" has replaced it.
    co_await engine::Unbind();
    const TcbUtil::App& app = TcbUtil::gameApp();
    // No game environment is connected, so there is nothing to query and the current configuration
    // stays as it is.
    if (!app) co_return;
    auto query = app->Collection(ServerConfig::COLLECTION).Where("_id", std::string(ServerConfig::DOCUMENT_ID));
    auto get = query.GetAsync();
    engine::cloud::DocumentsResult reply = co_await get;
    if (!reply.Ok()) {
        // Prefers the readable message and falls back to the error code when it is empty.
        engine::Log::Error("服务器配置加载失败：" + (reply.message.empty() ? reply.error : reply.message));
        co_return;
    }
    auto documents = engine::json::FromJson<std::vector<ServerConfig>>(reply.documents);
    if (!documents.Ok()) {
        engine::Log::Error("服务器配置加载失败：" + documents.Error());
        co_return;
    }
    // An empty result is not an error: the document does not exist, and the current configuration
    // is kept.
    if (documents.Get().empty()) co_return;
    engine::Log::Info("服务器配置加载成功");
    // The query matches on `_id`, which is unique in a collection, so the first document is the
    // one asked for.
    ServerConfig::LoadCurrent(documents.Get().front());
}

}  // namespace game
