/*
 * Lets a player give moon cakes away and collect the ones received, through three sub-panels of
 * MAFPanel that hand over to one another. The share panel picks a cake by toggle and passes its id
 * to the target panel, which sends it to a named player or posts it to chat through the "activity"
 * backend function. Collecting calls the same function, adds the returned items and then opens the
 * receive list. The panels meet in GameData::current->MAFData, where receiveDatas drives the dots
 * until the receive list empties it and shareCount limits the day's shares. Backend calls are
 * coroutines, so a panel may be gone when one resumes.
 */
#include "game/events/festival/MAFSharePanel.hpp"

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/async/Waits.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/events/core/MAFEntry.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

struct MAFShareToPlayerParams {
    std::string command = "MAF";
    std::string operation = "share";
    int moonCakeId = 0;
    std::string username;
};
// Boost.Describe reflects only the members named here, so a field added to the struct must be
// added to this list too.
BOOST_DESCRIBE_STRUCT(MAFShareToPlayerParams, (), (command, operation, moonCakeId, username))

struct MAFShareToChatParams {
    std::string command = "MAF";
    std::string operation = "share";
    int moonCakeId = 0;
};
BOOST_DESCRIBE_STRUCT(MAFShareToChatParams, (), (command, operation, moonCakeId))

struct MAFReceiveAllParams {
    std::string command = "MAF";
    std::string operation = "receiveAll";
};
BOOST_DESCRIBE_STRUCT(MAFReceiveAllParams, (), (command, operation))

using MAFReceivedItems = std::vector<std::shared_ptr<ItemDataBase>>;

constexpr const char* MAF_SHARES_USED = "今日分享次数已用完";
constexpr const char* MAF_CHAT_TITLE = "分享至聊天频道";
constexpr const char* MAF_CHAT_TEXT =
    "点击确认后分享月饼领取链接至当前聊天频道，请先选定要分享的频道，链接有效时间5分钟，超时无法退回。";

// Zero and negative counts are red, 1 and above white.
engine::Color MAFShareCountColor(int n) { return n < 1 ? MAFPanel::COUNT_RED : engine::Color::White(); }

// Finds the button at `path`, stores it in `button` and keeps the click subscription in the
// caller's list. A missing node or component leaves `button` null without an error, so callers
// test it before use.
void MAFShareBind(engine::GameObject* root, const char* path, engine::Ref<engine::Button>& button,
                  std::vector<engine::Subscription>& listeners, std::function<void()> onClick) {
    engine::GameObject* go = root->Find(path);
    if (!go) return;
    button = go->GetComponent<engine::Button>();
    if (button) listeners.push_back(button->onClick.AddListener(std::move(onClick)));
}

}  // namespace

// ---- cells

MAFShareItem* MAFShareItem::Create(engine::GameObject* parent) {
    // The toggle child is made after the component is attached, so a lookup during attachment
    // would miss it; toggle() searches on demand instead.
    MAFShareItem* cell = CreateCell<MAFShareItem>("MAFShareItem", parent);
    engine::Toggle* toggle = MakeToggle("Toggle", cell->GetGameObject(), "");
    toggle->GetRectTransform()->SetSizeDelta({200, 240});
    return cell;
}

// Caches the toggle on the first successful lookup. A failed lookup returns null and is tried
// again on the next call.
engine::Toggle* MAFShareItem::toggle() {
    if (!m_Toggle)
        if (engine::GameObject* t = GetGameObject()->FindChild("Toggle")) m_Toggle = t->GetComponent<engine::Toggle>();
    return m_Toggle.Get();
}

MAFReceiveItem* MAFReceiveItem::Create(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("MAFReceiveItem", parent);
    go->GetRectTransform()->SetSizeDelta({600, 120});
    engine::GameObject* icon = engine::GameObject::CreateUI("IconImage", go);
    icon->GetRectTransform()->SetSizeDelta({100, 100});
    icon->GetRectTransform()->SetAnchoredPosition({-240, 0});
    icon->AddComponent<engine::Image>();
    MakeLabel("ItemNameLabel", go, "")->GetRectTransform()->SetAnchoredPosition({-40, 0});
    MakeLabel("UsernameLabel", go, "")->GetRectTransform()->SetAnchoredPosition({180, 0});
    engine::GameObject* rarity = engine::GameObject::CreateUI("RarityItem", go);
    rarity->GetRectTransform()->SetAnchoredPosition({-240, -50});
    rarity->AddComponent<RarityItem>();
    // Added last, so that the children already exist when Awake looks them up. Their names must
    // match those in FindElements.
    return go->AddComponent<MAFReceiveItem>();
}

void MAFReceiveItem::FindElements() {
    // The username label doubles as the mark that the lookup was done, which makes repeated calls
    // cheap.
    if (m_UsernameLabel) return;
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* icon = go->FindChild("IconImage")) m_IconImage = icon->GetComponent<engine::Image>();
    if (engine::GameObject* name = go->FindChild("ItemNameLabel")) m_ItemNameLabel = name->GetComponent<engine::TextBase>();
    if (engine::GameObject* user = go->FindChild("UsernameLabel")) m_UsernameLabel = user->GetComponent<engine::TextBase>();
    if (engine::GameObject* rarity = go->FindChild("RarityItem")) m_RarityItem = rarity->GetComponent<RarityItem>();
}

void MAFReceiveItem::SetData(const Proto::MAFReceiveData& data) {
    // Repeats the lookup in case Awake has not run yet; it returns at once if it has.
    FindElements();
    m_Data = data;
    const std::shared_ptr<ItemDataBase> config = ConfigLoader::FindItemConfig(data.moonCakeId);
    // A cake id without an item row hides the whole cell, though the data stays stored. A later
    // call with a known id shows it again.
    GetGameObject()->SetActive(config != nullptr);
    if (!config) return;
    // The name is chosen by another player, so it is escaped to keep markup in it from being
    // applied to the label.
    if (m_UsernameLabel) m_UsernameLabel->SetText(StringExtensions::EscapeRichText(data.username));
    if (m_ItemNameLabel) m_ItemNameLabel->SetText(config->GetName());
    if (m_RarityItem) m_RarityItem->SetRarity(config->rarity);
    if (m_IconImage) AsyncLoadExtensions::LoadSprite(m_IconImage.Get(), config->iconPath());
}

// ---- the share sub-panel

bool MAFSharePanel::CheckRedDot() { return GameData::current && !GameData::current->MAFData.receiveDatas.empty(); }

void MAFSharePanel::OnInit() {
    engine::GameObject* go = GetGameObject();
    m_ShareItemSpawner = go->Find("Window/ShareItems");
    if (m_ShareItemSpawner) m_ShareItemToggleGroup = m_ShareItemSpawner->GetComponent<engine::ToggleGroup>();
    MAFShareBind(go, "Window/ShareButton", m_ShareButton, m_Listeners, [this] { OnShareButtonClick(); });
    MAFShareBind(go, "Window/ReceiveButton", m_ReceiveButton, m_Listeners, [this] { OnReceiveButtonClick(); });
    if (engine::GameObject* dot = go->Find("Window/ReceiveButton/RedDot")) m_ReceiveRedDot = dot->GetComponent<RedDot>();
    m_ReceiveEmptyFlag = go->Find("Window/ReceiveEmptyFlag");
    if (!m_ShareItemSpawner) return;
    // One cell for each festival cake, in the order of the id array. Refresh searches in this same
    // order.
    for (int id : MAFPanel::MOON_CAKE_IDS) {
        MAFShareItem* cell = MAFShareItem::Create(m_ShareItemSpawner.Get());
        // The cells share one group, so that choosing a cake switches the previous one off.
        if (engine::Toggle* toggle = cell->toggle(); toggle && m_ShareItemToggleGroup) toggle->SetGroup(m_ShareItemToggleGroup.Get());
        cell->SetMoonCakeId(id);
        m_ShareItems.push_back(cell);
    }
}

void MAFSharePanel::OnShow() {
    Refresh();
    RefreshRedDot();
}

// The collect button and the empty mark are opposites: exactly one of them is meant to be visible,
// depending on whether receiveDatas holds anything.
void MAFSharePanel::RefreshRedDot() {
    const bool pending = CheckRedDot();
    if (RedDot* dot = m_ReceiveRedDot.Get()) dot->SetIsShow(pending);
    if (m_ReceiveButton) m_ReceiveButton->GetGameObject()->SetActive(pending);
    if (m_ReceiveEmptyFlag) m_ReceiveEmptyFlag->SetActive(!pending);
}

void MAFSharePanel::Refresh() {
    // The counts must be redrawn first, because the choice below reads them.
    for (MAFShareItem* cell : m_ShareItems) cell->Refresh();
    // With counts 0, 0, 3, 1, 0 the third cell is selected. With all at 0 the first one stays
    // chosen, and the share button then answers with the shortage message.
    MAFShareItem* chosen = m_ShareItems.empty() ? nullptr : m_ShareItems.front();
    for (MAFShareItem* cell : m_ShareItems)
        if (cell->count() > 0) {
            chosen = cell;
            break;
        }
    if (chosen)
        if (engine::Toggle* toggle = chosen->toggle()) toggle->SetIsOn(true);
}

void MAFSharePanel::OnShareButtonClick() {
    MAFShareItem* selected = nullptr;
    for (MAFShareItem* cell : m_ShareItems)
        if (engine::Toggle* toggle = cell->toggle(); toggle && toggle->IsOn()) {
            selected = cell;
            break;
        }
    // count() is the value from the cell's last refresh, not a fresh warehouse read.
    if (!selected || selected->count() < 1) {
        HintMessagePanel::Error(Tr("月饼数量不足"));
        return;
    }
    MAFPanel* panel = parentPanel();
    if (!panel) return;
    // The id is set after the panel is shown; the target panel's Refresh does not touch it, so
    // showing cannot reset it.
    if (auto* target = panel->ShowSubPanel<MAFShareTargetPanel>()) target->SetMoonCakeId(selected->moonCakeId());
}

void MAFSharePanel::OnReceiveButtonClick() {
    m_Receive = ReceiveAsync();
    m_Receive.Forget();
}

engine::Task<void> MAFSharePanel::ReceiveAsync() {
    // Taken before the await, since the panel can be destroyed while the request runs and `this`
    // would then dangle.
    engine::Ref<MAFSharePanel> self(this);
    engine::Task<JsonResponse<MAFReceivedItems>> call =
        TcbUtil::CallFunctionAsync<MAFReceivedItems>("activity", MAFReceiveAllParams{}, true, true);
    JsonResponse<MAFReceivedItems> response = co_await std::move(call);
    if (!response.succeed()) {
        HintMessagePanel::Error(response.msg.value_or(""));
        co_return;
    }
    const MAFReceivedItems& items = response.data;
    // Null entries are skipped. Three valid items pass false, false, true as the last argument.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]) DataBridge::AddItem(items[i], i + 1 == items.size());
    // The items are already added by now, so closing the panel early does not lose them; only the
    // display steps are dropped.
    if (!self) co_return;
    Refresh();
    HintMessagePanel::Info(Tr("领取成功"));
    // The list is filled from MAFData.receiveDatas rather than from this response, and showing it
    // is what empties the pending data and clears the dots.
    if (MAFPanel* panel = parentPanel()) panel->ShowSubPanel<MAFReceivePanel>();
}

// ---- the target sub-panel

std::string MAFShareTargetPanel::LeftCountText(int left) {
    return "今日剩余分享次数：" + StringExtensions::Colorful(std::to_string(left), MAFShareCountColor(left));
}

void MAFShareTargetPanel::OnInit() {
    engine::GameObject* go = GetGameObject();
    MAFShareBind(go, "Window/ShareToChatButton", m_ShareToChatButton, m_Listeners, [this] { OnShareToChatButtonClick(); });
    MAFShareBind(go, "Window/ConfirmButton", m_ConfirmButton, m_Listeners, [this] { OnConfirmButtonClick(); });
    if (engine::GameObject* input = go->Find("Window/UsernameInput")) m_UsernameInput = input->GetComponent<engine::InputField>();
    if (engine::GameObject* label = go->Find("Window/LeftCountLabel")) m_LeftCountLabel = label->GetComponent<engine::TextBase>();
}

void MAFShareTargetPanel::Refresh() {
    if (m_UsernameInput) m_UsernameInput->SetText("");
    // With 7 shares made, 10 - 7 leaves 3. Without game data the full 10 are shown.
    m_LeftShareCount = DAILY_SHARES - (GameData::current ? GameData::current->MAFData.shareCount : 0);
    if (m_LeftCountLabel) m_LeftCountLabel->SetText(LeftCountText(m_LeftShareCount));
}

void MAFShareTargetPanel::OnConfirmButtonClick() {
    m_Share = ShareToPlayerAsync();
    m_Share.Forget();
}

void MAFShareTargetPanel::OnShareToChatButtonClick() {
    m_Share = ShareToChatAsync();
    m_Share.Forget();
}

// The checks run from the cheapest local ones to the request, and each failure shows its own hint
// and sends nothing. The shares left are those read at the last Refresh.
engine::Task<void> MAFShareTargetPanel::ShareToPlayerAsync() {
    if (m_LeftShareCount < 1) {
        HintMessagePanel::Error(Tr(MAF_SHARES_USED));
        co_return;
    }
    const std::string username = m_UsernameInput ? m_UsernameInput->GetText() : "";
    if (username.empty()) {
        HintMessagePanel::Error(Tr("指挥官昵称不能为空"));
        co_return;
    }
    if (GameData::current && username == GameData::current->userInfo.username) {
        HintMessagePanel::Error(Tr("无法分享给自己"));
        co_return;
    }
    // 0 is the initial id, meaning that no cake was handed over, so the panel closes as well.
    if (m_MoonCakeId == 0) {
        HintMessagePanel::Error(Tr("月饼数量不足"));
        Hide();
        co_return;
    }
    engine::Ref<MAFShareTargetPanel> self(this);
    MAFShareToPlayerParams params;
    params.moonCakeId = m_MoonCakeId;
    params.username = username;
    engine::Task<JsonResponse<std::string>> call = TcbUtil::CallFunctionAsync<std::string>("activity", params, true, true);
    JsonResponse<std::string> response = co_await std::move(call);
    if (!response.succeed()) {
        HintMessagePanel::Error(response.msg.value_or(""));
        co_return;
    }
    if (self) OnShareSucceed();
}

engine::Task<void> MAFShareTargetPanel::ShareToChatAsync() {
    if (m_LeftShareCount < 1) {
        HintMessagePanel::Error(MAF_SHARES_USED);
        co_return;
    }
    // Shared with the dialog's callback, so the flag outlives whichever of the two ends first.
    auto confirmed = std::make_shared<bool>(false);
    MessageBox* box = MessageBox::Show(Tr(MAF_CHAT_TITLE), Tr(MAF_CHAT_TEXT), [confirmed] { *confirmed = true; }, {},
                                       MessageBoxType::Confirm);
    engine::Ref<MessageBox> boxRef(box);
    // Polls once a frame until the dialog is hidden or destroyed. Closing it without confirming
    // leaves the flag false and nothing is sent.
    engine::Ref<MAFShareTargetPanel> self(this);
    while (boxRef && boxRef->IsShow()) co_await engine::NextFrameAsync();
    if (!*confirmed || !self) co_return;
    // Copied to a local so that the chat post names the same cake as the request, and can still be
    // made after the panel is gone.
    const int moonCakeId = m_MoonCakeId;
    MAFShareToChatParams params;
    params.moonCakeId = moonCakeId;
    engine::Task<JsonResponse<std::string>> call = TcbUtil::CallFunctionAsync<std::string>("activity", params, true, true);
    JsonResponse<std::string> response = co_await std::move(call);
    if (!response.succeed()) {
        HintMessagePanel::Error(response.msg.value_or(""));
        co_return;
    }
    // Needs no panel, so it runs before `self` is tested: the backend has accepted the share and
    // the chat message must still go out.
    ChatPanel::ShareMoonCake(moonCakeId, response.data);
    if (self) OnShareSucceed();
}

// Mirrors the accepted share in local data first, then redraws. The warehouse must lose the cake
// before the share cells and the main panel's cells re-read their counts.
void MAFShareTargetPanel::OnShareSucceed() {
    DataBridge::RemoveItem(m_MoonCakeId, 1, true);
    if (GameData::current) ++GameData::current->MAFData.shareCount;
    Hide();
    HintMessagePanel::Info(Tr("分享成功"));
    MAFPanel* panel = parentPanel();
    if (!panel) return;
    if (auto* share = panel->FindSubPanel<MAFSharePanel>()) share->Refresh();
    panel->RefreshMoonCakeCount();
}

// ---- the receive list

void MAFReceivePanel::OnInit() { m_ReceiveItemSpawner = GetGameObject()->Find("Window/ReceiveItems"); }

void MAFReceivePanel::OnShow() {
    // Cells from the previous showing are destroyed and their raw pointers dropped before new ones
    // are made.
    for (MAFReceiveItem* cell : m_ReceiveItems) engine::Object::Destroy(cell->GetGameObject());
    m_ReceiveItems.clear();
    if (!GameData::current) return;
    // A reference to the shared list, not a copy, so clearing it below changes what the dot checks
    // see.
    std::vector<Proto::MAFReceiveData>& pending = GameData::current->MAFData.receiveDatas;
    if (m_ReceiveItemSpawner)
        for (const Proto::MAFReceiveData& data : pending) {
            MAFReceiveItem* cell = MAFReceiveItem::Create(m_ReceiveItemSpawner.Get());
            cell->SetData(data);
            m_ReceiveItems.push_back(cell);
        }
    // Each cell keeps its own copy of its entry, so the list can go. It must be emptied before the
    // redraws below, as CheckRedDot reads it and the dots would otherwise stay lit.
    pending.clear();
    MAFPanel* panel = parentPanel();
    if (!panel) return;
    if (auto* share = panel->FindSubPanel<MAFSharePanel>()) share->RefreshRedDot();
    panel->RefreshRedDot();
    MAFEntry::RefreshRedDot();
}

}  // namespace game
