/*
 * Shows the player's name, avatar, level, experience and currencies, and carries out commander
 * level-ups when the experience suffices. The builder creates the tree, Awake finds its parts and
 * subscribes them to the shared values, which then drive the display. Each change of experience
 * enters a loop that allows one level-up request at a time and looks again if the experience
 * changed during it. The currency row is moved to the popup layer after enabling, so hiding and
 * destroying it must be handled apart from the bar.
 */
#include "game/progression/PlayerInfoDisplay.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/async/Waits.hpp"
#include "engine/text/Format.hpp"
#include "game/app/ApplicationManager.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/CommanderConfig.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

struct CommanderLevelUpParam {
    std::string command = "commanderLevelUp";
};
BOOST_DESCRIBE_STRUCT(CommanderLevelUpParam, (), (command))

namespace {

constexpr std::size_t MAX_AVATAR_KEY = 64;

// Gives null both when the path is missing and when the object lacks the component, so the fields
// it fills must be tested before use.
template <class T>
T* Element(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

// The level `exp` reaches: the last row whose running sum of experience does not pass it.
int LevelOfExp(int exp) {
    int level = 0;
    // Summed in 64 bits, as a long table could exceed the range of int.
    std::int64_t sum = 0;
    for (const auto& row : ConfigLoader::commanderConfigs()) {
        sum += row->exp;
        // Rows must be in rising order of level. With costs 0, 100 and 200 for levels 1 to 3, an
        // experience of 150 passes 0 and 100 but not 300, so the result is 2. An empty table gives
        // 0.
        if (sum > exp) break;
        level = row->level;
    }
    return level;
}

// Both ends are included: 4 to 5 joins the rewards of two levels. A range with from above to gives
// an empty list, and levels without a row are skipped.
std::vector<Reward> RewardsOfLevels(int from, int to) {
    std::vector<Reward> rewards;
    for (int level = from; level <= to; ++level) {
        std::shared_ptr<CommanderConfig> row = FirstRow(
            ConfigLoader::commanderConfigs(), [level](const CommanderConfig& c) { return c.level == level; });
        if (row) rewards.insert(rewards.end(), row->rewards.begin(), row->rewards.end());
    }
    return rewards;
}

}  // namespace

std::string PlayerInfoDisplay::AvatarSpriteName(const std::string& avatar) {
    // The name must be a plain key: fox_01 is used as it is, while an empty or overlong name, or
    // one with a dot, slash or space, becomes the default avatar. The name therefore cannot point
    // to another folder.
    const bool key = !avatar.empty() && avatar.size() <= MAX_AVATAR_KEY &&
                     std::all_of(avatar.begin(), avatar.end(), [](char c) {
                         return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '_' || c == '-';
                     });
    return key ? avatar : DEFAULT_AVATAR;
}

// Finds the parts first and subscribes afterwards, because a subscription delivers its current
// value immediately and needs the labels and the slider by then.
void PlayerInfoDisplay::Awake() {
    engine::GameObject* root = GetGameObject();
    if (engine::GameObject* row = root->Find(CURRENCY_INFO_ROOT)) m_CurrencyInfoRoot = row->GetRectTransform();
    // Without a currency row the labels are looked for directly under the bar.
    engine::GameObject* currencies = m_CurrencyInfoRoot ? m_CurrencyInfoRoot->GetGameObject() : root;
    m_GoldLabel = Element<engine::Text>(currencies, GOLD_LABEL);
    m_SnowFoxBadgeLabel = Element<engine::Text>(currencies, SNOW_FOX_BADGE_LABEL);
    m_SpaceTimeEnergy = Element<engine::Text>(currencies, SPACE_TIME_ENERGY);
    m_SpaceTimeCrystal = Element<engine::Text>(currencies, SPACE_TIME_CRYSTAL);
    m_AvatarImg = Element<engine::Image>(root, AVATAR_IMG);
    m_AvatarBtn = Element<engine::Button>(root, AVATAR_BTN);
    m_LvLabel = Element<engine::Text>(root, LV_LABEL);
    m_NameLabel = Element<engine::Text>(root, NAME_LABEL);
    m_PlayerInfoRedDot = Element<RedDot>(root, PLAYER_INFO_RED_DOT);
    m_ExpSlider = Element<engine::Slider>(root, EXP_SLIDER);

    // Each value arrives at once and at every change.
    m_Subscriptions.Add(BigIntegerExtensions::SubscribeToTextAsBigInteger(DataBridge::gold, m_GoldLabel.Get()));
    m_Subscriptions.Add(
        BigIntegerExtensions::SubscribeToTextAsBigInteger(DataBridge::snowFoxBadge, m_SnowFoxBadgeLabel.Get()));
    m_Subscriptions.Add(
        BigIntegerExtensions::SubscribeToTextAsBigInteger(DataBridge::spaceTimeEnergy, m_SpaceTimeEnergy.Get()));
    m_Subscriptions.Add(
        BigIntegerExtensions::SubscribeToTextAsBigInteger(DataBridge::spaceTimeCrystal, m_SpaceTimeCrystal.Get()));
    m_Subscriptions.Add(BigIntegerExtensions::SubscribeToTextAsBigInteger(DataBridge::commanderLevel, m_LvLabel.Get()));
    m_Subscriptions.Add(DataBridge::commanderExp.Subscribe([this](const int& exp) { OnExpChanged(exp).Forget(); }));
    if (m_AvatarBtn)
        m_AvatarClick = m_AvatarBtn->onClick.AddListener([] { UIManager::ShowAsync<CommanderPanel>(true).Forget(); });
    // The info may still be null before a login has filled it, so only a real one is shown.
    m_Subscriptions.Add(DataBridge::userInfoNotifier.Subscribe([this](const std::shared_ptr<Proto::UserInfo>& info) {
        if (info) OnUserInfoChanged(*info);
    }));
}

void PlayerInfoDisplay::OnEnable() { RaiseCurrencyRowAsync().Forget(); }

// After the move to the popup layer the row is no longer a child of the bar and would stay visible
// when the bar is disabled.
void PlayerInfoDisplay::OnDisable() {
    if (m_CurrencyInfoRoot) m_CurrencyInfoRoot->GetGameObject()->SetActive(false);
}

void PlayerInfoDisplay::OnDestroy() {
    // Ends the subscriptions first, so no value change reaches labels that are about to go.
    m_Subscriptions.Dispose();
    // Once moved to the popup layer the row is no longer destroyed with the bar's tree.
    if (engine::RectTransform* row = m_CurrencyInfoRoot.Get(); row && !row->GetGameObject()->IsChildOf(GetGameObject()))
        engine::Object::Destroy(row->GetGameObject());
}

// Waits one frame before changing the parent. The row may be gone by then, hence the test after
// the wait. Without a popup layer it stays under the bar and is only made visible.
engine::Task<void> PlayerInfoDisplay::RaiseCurrencyRowAsync() {
    co_await engine::NextFrameAsync();
    engine::RectTransform* row = m_CurrencyInfoRoot.Get();
    engine::RectTransform* popup = UIManager::GetLayerRectTransform(UILayer::Popup);
    if (!row) co_return;
    if (popup) row->GetGameObject()->SetParent(popup->GetGameObject(), true);
    // Undoes the hiding in OnDisable, so the row returns whenever the bar is enabled again.
    row->GetGameObject()->SetActive(true);
}

void PlayerInfoDisplay::OnUserInfoChanged(const Proto::UserInfo& userInfo) {
    if (m_NameLabel) m_NameLabel->SetText(userInfo.username);
    AsyncLoadExtensions::LoadSprite(m_AvatarImg.Get(), AvatarSpriteName(userInfo.avatar), DEFAULT_AVATAR);
}

// The bar runs from 0 to the cost of the next level and shows what is left of the experience after
// the current one.
void PlayerInfoDisplay::SetBar(int level, int exp) {
    if (!m_ExpSlider) return;
    m_ExpSlider->SetMaxValue(static_cast<float>(CommanderPanel::GetLevelExp(level + 1)));
    m_ExpSlider->SetValue(static_cast<float>(CommanderPanel::GetRemainExp(exp, level)));
}

// Keeps level-ups from overlapping. A change during a running one, including that caused by its
// own rewards, only leaves a mark, so the same level is not requested twice.
engine::Task<void> PlayerInfoDisplay::OnExpChanged(int exp) {
    if (m_LevelingUp) {
        m_ExpChangedAgain = true;
        co_return;
    }
    m_LevelingUp = true;
    for (;;) {
        // Cleared before the wait; clearing it afterwards would lose a change that arrived in
        // between.
        m_ExpChangedAgain = false;
        co_await LevelUpAsync(exp);
        if (!m_ExpChangedAgain) break;
        // Takes the newest value, so several changes during one round are handled in a single
        // further round.
        exp = DataBridge::commanderExp.Value();
    }
    m_LevelingUp = false;
}

// Updates the bar and, if the experience covers the next level, asks the backend for the level-up.
// On success the level, the pop-up and the rewards follow in that order; on failure the level
// stays.
engine::Task<void> PlayerInfoDisplay::LevelUpAsync(int exp) {
    const int from = DataBridge::commanderLevel.Value();
    SetBar(from, exp);
    // With 250 left over and 200 needed the level-up goes ahead; with 150 only the bar changes. At
    // the highest level it ends here whatever the experience.
    if (CommanderPanel::GetRemainExp(exp, from) < CommanderPanel::GetLevelExp(from + 1) ||
        from >= CommanderPanel::MAX_LEVEL)
        co_return;
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>("data", CommanderLevelUpParam{},
                                                                                      true, false);
    JsonResponse<std::vector<std::shared_ptr<ItemDataBase>>> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(StringExtensions::Translate("升级失败：") + reply.msg.value_or(""));
        co_return;
    }
    const int to = LevelOfExp(exp);
    // One request may span several levels. From 3 to 5 the rewards of 4 and 5 are collected, as
    // those of 3 belong to an earlier level-up.
    std::vector<Reward> rewards = RewardsOfLevels(from + 1, to);
    // Set before the rewards are applied, so experience gained from them is compared with the new
    // level in the next round.
    DataBridge::commanderLevel.SetValue(to);
    SetBar(to, exp);
    // During the novice guide no pop-up appears, but the rewards are still applied below.
    if (!ApplicationManager::isNoviceGuiding()) {
        auto show = UIManager::ShowAsync<RewardPanel>(true);
        if (RewardPanel* panel = co_await show) {
            panel->SetRewards(rewards)->SetTitle(StringExtensions::Translate("指挥官等级提升") +
                                                 engine::text::Format("：Lv.{0}→Lv.{1}", from, to));
            // The wait ends when the panel is closed or destroyed; the reference keeps the test
            // from touching a panel that no longer exists. The rewards are applied only after
            // that.
            engine::Ref<RewardPanel> shown(panel);
            auto closed = engine::WaitUntilAsync([shown] { return !shown || !UIManager::IsPanelShow<RewardPanel>(); });
            co_await closed;
        }
    }
    // Commander experience among the rewards changes the experience again, which is weighed anew.
    Reward::ApplyLocal(rewards, &reply.data, false);
}

PlayerInfoDisplay* BuildPlayerInfoDisplay(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("PlayerInfoDisplay", parent);
    root->GetRectTransform()->SetSizeDelta({600, 160});
    root->GetRectTransform()->SetAnchoredPosition({-640, 440});
    engine::Button* avatar = MakeButton(PlayerInfoDisplay::AVATAR_BTN, root, "");
    avatar->GetRectTransform()->SetSizeDelta({120, 120});
    avatar->GetRectTransform()->SetAnchoredPosition({-220, 0});
    engine::GameObject* avatarImg = engine::GameObject::CreateUI(PlayerInfoDisplay::AVATAR_IMG, avatar->GetGameObject());
    // The image lies on top of the button and must let clicks through to it.
    avatarImg->AddComponent<engine::Image>()->SetRaycastTarget(false);
    MakeLabel(PlayerInfoDisplay::NAME_LABEL, root, "")->GetRectTransform()->SetAnchoredPosition({0, 40});
    MakeLabel(PlayerInfoDisplay::LV_LABEL, root, "")->GetRectTransform()->SetAnchoredPosition({-120, 40});
    engine::GameObject* slider = engine::GameObject::CreateUI(PlayerInfoDisplay::EXP_SLIDER, root);
    slider->GetRectTransform()->SetSizeDelta({300, 20});
    slider->GetRectTransform()->SetAnchoredPosition({40, -20});
    // The slider serves as a progress bar and must not be dragged by the player.
    slider->AddComponent<engine::Slider>()->SetInteractable(false);
    engine::GameObject* dot = engine::GameObject::CreateUI(PlayerInfoDisplay::PLAYER_INFO_RED_DOT, avatar->GetGameObject());
    dot->AddComponent<RedDot>();
    dot->SetActive(false);
    engine::GameObject* row = engine::GameObject::CreateUI(PlayerInfoDisplay::CURRENCY_INFO_ROOT, root);
    row->GetRectTransform()->SetSizeDelta({1000, 60});
    row->GetRectTransform()->SetAnchoredPosition({900, 0});
    // Four labels 250 apart, centred on the row: -375, -125, 125 and 375. A fifth label would need
    // a new start value.
    float x = -375;
    for (const char* label : {PlayerInfoDisplay::GOLD_LABEL, PlayerInfoDisplay::SNOW_FOX_BADGE_LABEL,
                              PlayerInfoDisplay::SPACE_TIME_ENERGY, PlayerInfoDisplay::SPACE_TIME_CRYSTAL}) {
        MakeLabel(label, row, "")->GetRectTransform()->SetAnchoredPosition({x, 0});
        x += 250;
    }
    // Added last, when all children exist, because Awake looks them up.
    return root->AddComponent<PlayerInfoDisplay>();
}

}  // namespace game
