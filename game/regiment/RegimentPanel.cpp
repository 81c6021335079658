/*
 * Loads the player's regiment into shared statics and shows it in the hub. FetchRegimentInfoAsync
 * reads the regiment document, finds the player's and the chief's records in it and completes
 * them; RefreshAsync then fills the labels, or opens the regiment list if no regiment was loaded.
 * selfMemberInfo and chiefCommanderMemberInfo point into regimentInfo->members, so other screens
 * that change those records change what is seen here. Sign-in, the red dots and the building
 * bonuses read the same state.
 */
#include "game/regiment/RegimentPanel.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/regiment/RegimentAffairPanel.hpp"
#include "game/regiment/RegimentAvatarItem.hpp"
#include "game/regiment/RegimentListPanel.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

GAME_CONFIG_TABLE(RegimentLevelConfig)

std::shared_ptr<RegimentInfo> RegimentPanel::regimentInfo;
// Shares the object in regimentInfo->members rather than copying it; the member cells rely on that
// identity to recognise the player's own row.
std::shared_ptr<Proto::RegimentMemberInfo> RegimentPanel::selfMemberInfo;
// May be null when no member has the chief's role, and is the same object as selfMemberInfo when
// the player is the chief.
std::shared_ptr<Proto::RegimentMemberInfo> RegimentPanel::chiefCommanderMemberInfo;

namespace {

// Uses the same operation as the member list's request, but with a single uid, and the reply is
// decoded as one record instead of a vector.
struct RegimentDetailParams {
    std::string command = "regiment";
    std::string operation = "fetchMemberDetailInfo";
    std::string uid{};
};
BOOST_DESCRIBE_STRUCT(RegimentDetailParams, (), (command, operation, uid))

struct RegimentSignInParams {
    std::string command = "regiment";
    std::string operation = "signIn";
};
BOOST_DESCRIBE_STRUCT(RegimentSignInParams, (), (command, operation))

std::optional<engine::cloud::DbQuery> s_RegimentCollection;
RegimentData s_RegimentPanelStandIn;  // before any game data

// Statics outlive a panel, so the hook clears them together; a regiment left from before the reset
// would otherwise be reused, because the fetch skips the read while regimentInfo is set.
const engine::ResetHook s_RegimentPanelReset{"RegimentPanel", [] {
                                                 RegimentPanel::regimentInfo.reset();
                                                 RegimentPanel::selfMemberInfo.reset();
                                                 RegimentPanel::chiefCommanderMemberInfo.reset();
                                                 s_RegimentCollection.reset();
                                                 s_RegimentPanelStandIn = {};
                                             }};

// These two helpers accept null, so a hub that lacks a label or a dot still shows the rest.
void RegimentPanelSetText(engine::TextBase* label, const std::string& text) {
    if (label) label->SetText(text);
}

void RegimentPanelSetDot(RedDot* dot, bool show) {
    if (dot) dot->SetIsShow(show);
}

}  // namespace

RegimentData& RegimentPanel::selfRegimentData() {
    return GameData::current ? GameData::current->regimentData : s_RegimentPanelStandIn;
}

const std::vector<std::shared_ptr<RegimentLevelConfig>>& RegimentPanel::regimentLevelConfigs() { return ConfigLoader::Shared<RegimentLevelConfig>(); }

// Makes the collection query once and hands out copies of it. The cached one is dropped by the
// reset hook and by a forced fetch. It throws while no environment is connected; within a regiment
// fetch, FetchRegimentInfoAsync catches and logs that.
engine::cloud::DbQuery RegimentPanel::regimentCollection() {
    if (!s_RegimentCollection) {
        const TcbUtil::App& app = TcbUtil::gameApp();
        if (!app) throw std::runtime_error("the game environment is not connected");
        s_RegimentCollection = app->Collection("regiment");
    }
    return *s_RegimentCollection;
}

// Without a regiment a building counts as level 1 and, in the next method, gives an addition of 0.
int RegimentPanel::GetBuildLevel(RegimentBuild build) { return regimentInfo ? regimentInfo->GetBuildLevel(build) : 1; }

int RegimentPanel::GetBuildAddition(RegimentBuild build) { return regimentInfo ? regimentInfo->GetBuildAddition(build) : 0; }

int RegimentPanel::GetBuildAdditionByLevel(RegimentBuild build, int level) {
    const ConfigList<RegimentLevelConfig>& rows = regimentLevelConfigs();
    // Levels count from 1 while rows count from 0: level 3 reads rows[2]. Level 0, or a level one
    // past the last row, is logged and gives 0. The range test has to come before the row is read,
    // and the null test before its buildAdditions.
    const int index = static_cast<int>(build);
    if (level < 1 || level > static_cast<int>(rows.size()) || !rows[static_cast<std::size_t>(level - 1)] || index < 0 ||
        index >= static_cast<int>(rows[static_cast<std::size_t>(level - 1)]->buildAdditions.size())) {
        engine::Log::Error("战团等级配置缺少等级" + std::to_string(level) + "的建筑" + std::to_string(index));
        return 0;
    }
    return rows[static_cast<std::size_t>(level - 1)]->GetBuildAddition(build);
}

bool RegimentPanel::CheckRedDot() {
    // A player outside a regiment gets no dot. Inside one, a sign-in still to be done is enough,
    // and otherwise pending applications decide.
    if (!GameData::current || !GameData::current->regimentData.isJoined()) return false;
    return !GameData::current->regimentData.isSigned || RegimentAffairPanel::CheckRedDot();
}

bool RegimentAffairPanel::CheckRedDot() {
    // Only a deputy or the chief is alerted to applications; before the member record is loaded
    // the answer is false.
    const auto& self = RegimentPanel::selfMemberInfo;
    return RegimentPanel::regimentInfo && self && self->role != Proto::RegimentRole::Member &&
           !RegimentPanel::regimentInfo->applications.empty();
}

namespace {
// Declared ahead because FetchRegimentInfoAsync uses it before its definition further down.
engine::Task<void> RegimentFetchStepsAsync(bool forceFetch);
}  // namespace

// An exception ends the fetch and is logged; the login's loading goes on.
engine::Task<std::optional<std::string>> RegimentPanel::CheckNewNameAsync(std::string typed) {
    // The empty test and the word check both run on the filtered text, and that text is returned,
    // so callers must use the result and not what was typed. An empty optional means a hint has
    // already been shown.
    std::string name = StringExtensions::FilterSizeTag(typed);
    if (name.empty()) {
        HintMessagePanel::Info(Tr("战团名称不能为空"));
        co_return std::nullopt;
    }
    auto check = CommonUtils::MatchSensitiveWordsAsync(name, "*", true);
    CommonUtils::SensitiveWordResponse words = co_await check;
    if (words.succeed()) {
        HintMessagePanel::Error(Tr("名称中包含敏感词汇"));
        co_return std::nullopt;
    }
    co_return name;
}

engine::Task<void> RegimentPanel::FetchRegimentInfoAsync(bool forceFetch) {
    try {
        auto steps = RegimentFetchStepsAsync(forceFetch);
        // Exceptions from the steps come out at this wait, so it has to stay inside the try. The
        // caller is not told of a failure and must look at regimentInfo, as RefreshAsync does.
        co_await steps;
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("战团数据加载失败：") + e.what());
    }
}

namespace {

engine::Task<void> RegimentFetchStepsAsync(bool forceFetch) {
    using P = RegimentPanel;
    auto& regimentInfo = P::regimentInfo;
    auto& selfMemberInfo = P::selfMemberInfo;
    auto& chiefCommanderMemberInfo = P::chiefCommanderMemberInfo;
    // Clears the regiment, both member pointers and the query together, so nothing from the
    // earlier regiment mixes with the new one. Without force a loaded regiment is kept, and only
    // the player's and the chief's details are renewed.
    if (forceFetch) {
        regimentInfo.reset();
        selfMemberInfo.reset();
        chiefCommanderMemberInfo.reset();
        s_RegimentCollection.reset();
    }
    if (!GameData::current) co_return;
    // Keeps the game data alive through the waits below, since self is a reference into it.
    std::shared_ptr<GameData> game = GameData::current;
    RegimentData& self = game->regimentData;
    if (!self.isJoined()) co_return;
    if (!regimentInfo) {
        auto query = P::regimentCollection().Where("_id", *self.regimentId);
        auto get = query.GetAsync();
        engine::cloud::DocumentsResult reply = co_await get;
        if (reply.Ok()) {
            auto documents = engine::json::FromJson<std::vector<RegimentInfo>>(reply.documents);
            if (!documents.Ok()) engine::Log::Error("战团数据读取失败：" + documents.Error());
            else if (!documents.Get().empty()) regimentInfo = std::make_shared<RegimentInfo>(documents.Get().front());
        }
    }
    // With no regiment loaded, the local membership is cleared as well, and RefreshAsync goes on
    // to open the regiment list.
    if (!regimentInfo) {
        self.regimentId = std::string();
        self.activity = 0;
        co_return;
    }
    std::shared_ptr<RegimentInfo> info = regimentInfo;
    std::shared_ptr<Proto::RegimentMemberInfo> member = info->FindMember(game->uid);
    // The document exists but does not list the player, so the regiment is dropped; the hub would
    // otherwise show one the player does not belong to.
    if (!member) {
        regimentInfo.reset();
        selfMemberInfo.reset();
        self.regimentId = std::string();
        co_return;
    }
    selfMemberInfo = member;
    // The player's own record is filled from local data, which spares a call; 1 is the value the
    // member card shows as online.
    member->onlineStatus = 1;
    member->userInfo = game->userInfo;
    member->commanderLevel = game->commanderLevel;
    member->activity = self.activity;
    chiefCommanderMemberInfo.reset();
    for (const auto& m : info->members)
        if (m && m->role == Proto::RegimentRole::ChiefCommander) {
            chiefCommanderMemberInfo = m;
            break;
        }
    // A reference of its own, so the record stays valid if the static is cleared or replaced
    // during the call.
    std::shared_ptr<Proto::RegimentMemberInfo> chief = chiefCommanderMemberInfo;
    // Nothing to fetch when there is no chief, or when the player is the chief and the lines above
    // have already filled the record.
    if (!chief || chief == member) co_return;
    auto call = TcbUtil::CallFunctionAsync<Proto::RegimentMemberInfo>("data", RegimentDetailParams{.uid = chief->uid}, false, false);
    JsonResponse<Proto::RegimentMemberInfo> detail = co_await call;
    if (!detail.succeed()) co_return;
    // Written into the shared record, so the hub's chief label and the member list both see it.
    // Role and activity keep the values from the document.
    chief->userInfo = detail.data.userInfo;
    chief->onlineStatus = detail.data.onlineStatus;
    chief->commanderLevel = detail.data.commanderLevel;
}

}  // namespace

// ---- the hub

void RegimentPanel::OnAwake() {
    UIPanelBaseWithExtra::OnAwake();
    engine::GameObject* go = GetGameObject();
    auto text = [go](const char* path) -> engine::TextBase* {
        engine::GameObject* child = go->Find(path);
        return child ? child->GetComponent<engine::TextBase>() : nullptr;
    };
    auto dot = [go](const char* path) -> RedDot* {
        engine::GameObject* child = go->Find(path);
        return child ? child->GetComponent<RedDot>() : nullptr;
    };
    auto button = [go](const char* path) -> engine::Button* {
        engine::GameObject* child = go->Find(path);
        return child ? child->GetComponent<engine::Button>() : nullptr;
    };
    m_NameLabel = text("Window/NameLabel");
    m_LevelLabel = text("Window/LevelLabel");
    m_ChiefCommanderLabel = text("Window/ChiefCommanderLabel");
    m_RankLabel = text("Window/RankLabel");
    m_NoticeLabel = text("Window/NoticeLabel");
    m_SignInButton = button("Window/SignInButton");
    m_AffairButton = button("Window/AffairButton");
    m_SignInRedDot = dot("Window/SignInButton/RedDot");
    m_AffairRedDot = dot("Window/AffairButton/RedDot");
    if (engine::GameObject* avatar = go->Find("Window/AvatarItem")) m_AvatarItem = avatar->GetComponent<RegimentAvatarItem>();
    // Blanks these labels until RefreshAsync has data for them.
    for (engine::TextBase* label : {m_NameLabel, m_ChiefCommanderLabel, m_RankLabel, m_NoticeLabel}) RegimentPanelSetText(label, "");
    if (m_SignInButton) m_SignInClick = m_SignInButton->onClick.AddListener([this] { SignIn().Forget(); });
    if (m_AffairButton) m_AffairClick = m_AffairButton->onClick.AddListener([this] { OnAffairButtonClick(); });
}

void RegimentPanel::OnRefresh() { RefreshAsync().Forget(); }

engine::Task<void> RegimentPanel::RefreshAsync() {
    // Without force, so a refresh reuses a loaded regiment instead of reading its document again.
    auto fetch = FetchRegimentInfoAsync(false);
    co_await fetch;
    engine::GameObject* window = GetGameObject()->FindChild("Window");
    if (!regimentInfo) {
        // The window is hidden behind the list and has to be switched on again below, once the
        // player has a regiment.
        if (window) window->SetActive(false);
        ShowSubPanel<RegimentListPanel>();
        co_return;
    }
    if (window) window->SetActive(true);
    const std::string chief = chiefCommanderMemberInfo ? chiefCommanderMemberInfo->userInfo.username : Tr("空缺");
    RegimentPanelSetText(m_ChiefCommanderLabel, Tr("总指挥") + "：" + chief);
    RegimentPanelSetText(m_NameLabel, regimentInfo->name);
    RegimentPanelSetText(m_NoticeLabel, regimentInfo->GetInternalNotice());
    if (m_AvatarItem) m_AvatarItem->SetAvatar(regimentInfo->avatar);
    RegimentPanelSetText(m_RankLabel, Tr("排名") + "：" + Tr("暂无排名"));
    RegimentPanelSetText(m_LevelLabel, regimentInfo->GetLevelString());
    RegimentPanelSetDot(m_SignInRedDot, !selfRegimentData().isSigned);
    RefreshAffairRedDot();
}

void RegimentPanel::RefreshAffairRedDot() { RegimentPanelSetDot(m_AffairRedDot, RegimentAffairPanel::CheckRedDot()); }

void RegimentPanel::OnAffairButtonClick() {
    // selfMemberInfo is set late in the fetch, so a click before that gets a hint instead of a
    // panel without data.
    if (selfMemberInfo) ShowSubPanel<RegimentAffairPanel>();
    else HintMessagePanel::Info(Tr("数据加载中"));
}

void RegimentPanel::HideAllSubPanels() {
    if (UISubPanelController* controller = subPanelController()) controller->HideAll();
}

engine::Task<void> RegimentPanel::SignIn() {
    // An already signed-in player is stopped here, with a hint that depends on the server kind,
    // and no call is made.
    if (selfRegimentData().isSigned) {
        HintMessagePanel::Info(Tr(GlobalDefine::isBTServer ? "资源已签收提示-BT" : "资源已签收提示"));
        co_return;
    }
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>("data", RegimentSignInParams{}, true, true);
    JsonResponse<RewardResponse> response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Error(response.msg.value_or(""));
        co_return;
    }
    // Set only after the server has accepted, so a failed call can be tried again. The data is
    // looked up anew because the game data may have changed during the wait.
    selfRegimentData().isSigned = true;
    RegimentPanelSetDot(m_SignInRedDot, false);
    auto rewards = std::make_shared<RewardResponse>(std::move(response.data));
    auto show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* panel = co_await show;
    if (panel) panel->SetRewards(rewards->rewards)->SetTitle(Tr("资源签收"));
    // Runs even when the panel did not come up, so the granted rewards still reach the local data.
    Reward::ApplyLocal(rewards->rewards, &rewards->itemDatas, false);
}

}  // namespace game
