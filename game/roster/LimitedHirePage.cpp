/*
 * Carries a hire from the button click to the bookkeeping: a click picks tickets or badges, and a
 * coroutine opens the draw panel, asks the backend for the members, waits for the panel to close,
 * then pays and counts locally if the call succeeded. The counters and the current limited id live
 * in the shared GameData, from which the labels are redrawn. OnInit has to come first, since it
 * takes that GameData and finds the widgets. A refresh stores the ten-hire badge cost that the ten
 * button later charges, so the price shown and the price paid agree.
 */
#include "game/roster/LimitedHirePage.hpp"

#include <optional>
#include <string>

#include "engine/text/Rounding.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/events/missions/EventMissionTypes.hpp"
#include "game/events/missions/TA02MissionPage.hpp"
#include "game/events/missions/TA03MissionPage.hpp"
#include "game/events/missions/TA04MissionPage.hpp"
#include "game/net/JsonTree.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/progression/missions/AchievementManager.hpp"
#include "game/progression/missions/StatType.hpp"
#include "game/roster/DrawHeroPanel.hpp"
#include "game/roster/DrawMultiHeroInfoPanel.hpp"
#include "game/roster/HirePage.hpp"
#include "game/roster/HireWishlistTargetItem.hpp"
#include "game/shop/LogisticsServicePage.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

namespace {
constexpr int 限时招募十连折扣 = 3;  // the privilege type of the ten-hire discount
constexpr engine::Color LIMITED_HIRE_PAGE_RED{1, 0, 0, 1};

int LimitedTickets() { return DataBridge::GetWarehouseItemCountById(MaterialData::COLA_LOLLIPOP); }

// White is set as well as red, because the same label is redrawn on each refresh and would
// otherwise stay red once the player can afford the price.
void SetLimitedPrice(engine::Text* label, const std::string& text, bool short_) {
    if (!label) return;
    label->SetText(text);
    label->SetColor(short_ ? LIMITED_HIRE_PAGE_RED : engine::Color::White());
}

// A path that isn't found leaves the field as it was, so users of the field test it first.
template <class T>
void FindIn(engine::GameObject* root, const char* path, engine::Ref<T>& field) {
    if (engine::GameObject* go = root->Find(path)) field = go->GetComponent<T>();
}

std::string Counted(int left) {
    return StringExtensions::Colorful(std::to_string(left), ColorDefine::SKILL_COLOR);
}
}  // namespace

// The privilege value is a percentage off: 15 gives (1 - 0.15) * 2000 = 1700 badges, while
// anything below 1 means the full 200 * 10 = 2000.
int LimitedHirePage::CalculateTenCost() {
    constexpr int TEN_PRICE = HIRE_ONCE_COST * MULTI_HIRE_TIMES;
    const int v = LogisticsServicePage::GetPrivilegeValue(限时招募十连折扣);
    if (v < 1) return TEN_PRICE;
    const float price = (1.0f - static_cast<float>(v) * 0.01f) * static_cast<float>(TEN_PRICE);
    return engine::SaturatingCast<int>(engine::RoundHalfEven(price));
}

bool LimitedHirePage::CheckRedDot() {
    return DataBridge::snowFoxBadge.Value() >= CalculateTenCost() || LimitedTickets() >= MULTI_HIRE_TIMES;
}

bool LimitedHirePage::CheckHireTickets(int tickets) { return LimitedTickets() >= tickets; }

// The count is tested first and the && stops there when it falls short, so RemoveItem isn't
// reached with too few tickets.
bool LimitedHirePage::UseHireTickets(int tickets) {
    return CheckHireTickets(tickets) && DataBridge::RemoveItem(MaterialData::COLA_LOLLIPOP, tickets, true);
}

void LimitedHirePage::OnInit() {
    m_GameData = GameData::current;
    engine::GameObject* root = GetGameObject();
    FindIn(root, "TicketLabel", m_TicketLabel);
    FindIn(root, "OneButton", m_OneButton);
    FindIn(root, "OneButton/PriceIcon", m_OnePriceIcon);
    FindIn(root, "OneButton/PriceLabel", m_OnePriceLabel);
    FindIn(root, "TenButton", m_TenButton);
    FindIn(root, "TenButton/PriceIcon", m_TenPriceIcon);
    FindIn(root, "TenButton/PriceLabel", m_TenPriceLabel);
    FindIn(root, "TenButton/RedDot", m_TenRedDot);
    FindIn(root, "PityLabel", m_PityLabel);
    FindIn(root, "WishlistTarget", m_WishlistTargetItem);
    FindIn(root, "WishDescLabel", m_WishDescLabel);
    if (m_OneButton) m_Listeners.push_back(m_OneButton->onClick.AddListener([this] { OnOneBtnClick(); }));
    if (m_TenButton) m_Listeners.push_back(m_TenButton->onClick.AddListener([this] { OnTenBtnClick(); }));
    if (m_WishlistTargetItem) m_WishlistTargetItem->SetData(nullptr);
    RefreshPityLabel();
    FetchCurrentIdAsync().Forget();
}

// OnInit starts this without waiting, so the page may be drawn before the id arrives; the redraw
// at the end brings the wish target up to date. After a failure the stored id stays as it was.
engine::Task<void> LimitedHirePage::FetchCurrentIdAsync() {
    auto call = TcbUtil::CallFunctionAsync<int>(
        "member", JsonTree{R"({"command":"limitedList","operation":"fetchCurrentID"})"}, false, false);
    JsonResponse<int> response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Show(StringExtensions::Translate(response.msg.value_or("")), HintLevel::Error);
        co_return;
    }
    m_GameData->limitedHireId = response.data;
    RefreshWishlistDisplay();
}

// Shows the hires left until the guarantee: with 5 counted, 20 - 5 = 15.
void LimitedHirePage::RefreshPityLabel() {
    if (m_PityLabel)
        m_PityLabel->SetText(StringExtensions::TranslateFormat(
            "招募保底说明", Counted(FALL_BACK_TIMES - m_GameData->flags.limitedHireCount)));
}

void LimitedHirePage::OnRefresh() {
    const int tickets = LimitedTickets();
    const int badges = DataBridge::snowFoxBadge.Value();
    if (m_TicketLabel) m_TicketLabel->SetText(std::to_string(tickets));
    RefreshPityLabel();
    if (tickets < 1) {
        if (m_OnePriceIcon) m_OnePriceIcon->SetSprite(m_LimitedHireBtnIconSps[0]);
        SetLimitedPrice(m_OnePriceLabel.Get(), std::to_string(HIRE_ONCE_COST), badges < HIRE_ONCE_COST);
    } else {
        if (m_OnePriceIcon) m_OnePriceIcon->SetSprite(m_LimitedHireBtnIconSps[1]);
        SetLimitedPrice(m_OnePriceLabel.Get(), "1", false);
    }
    // Kept in a field because OnTenBtnClick charges this stored amount, not a newly calculated
    // one.
    m_TenBadgeCost = CalculateTenCost();
    // With 7 tickets the ten button still shows the badge price, in red only if the badges fall
    // short of it; from 10 tickets on it shows "10" in white.
    const bool tenTickets = tickets >= MULTI_HIRE_TIMES;
    if (m_TenPriceIcon) m_TenPriceIcon->SetSprite(m_LimitedHireBtnIconSps[tenTickets ? 1 : 0]);
    SetLimitedPrice(m_TenPriceLabel.Get(), tenTickets ? "10" : std::to_string(m_TenBadgeCost),
                    !tenTickets && badges < m_TenBadgeCost);
    // Narrower than CheckRedDot: enough badges alone don't light the dot on the button.
    if (m_TenRedDot) m_TenRedDot->SetIsShow(tenTickets);
    if (UIPanelBaseWithExtra* panel = parentPanel()) panel->Refresh();
    RefreshWishlistDisplay();
}

void LimitedHirePage::RefreshWishlistDisplay() {
    const int id = m_GameData->limitedHireId;
    if (id != 0 && id != m_CurrentLimitedId && m_WishlistTargetItem && CharacterFactory::isLoaded())
        m_WishlistTargetItem->SetData(CharacterFactory::GetDefaultData(id));
    // CountMember compares hired members with this id to restart the wish counter.
    m_CurrentLimitedId = id;
    if (!m_WishDescLabel) return;
    // Shown in every case; an id of 0 leaves the target as it was.
    m_WishDescLabel->SetEnabled(true);
    // After 12 counted hires 70 - 12 = 58 is shown; from 70 on nothing is left to count, and a
    // text without a number takes over.
    const int left = LIMITED_FALLBACK_TIMES - m_GameData->flags.limitedLimitCount;
    m_WishDescLabel->SetText(left < 1 ? StringExtensions::Translate("心愿队员描述2")
                                      : StringExtensions::TranslateFormat("心愿队员描述", Counted(left)));
}

// The means of payment is fixed here and handed to HireAsync, which spends it later. Without room
// for a member, or enough of either currency, no hire starts.
void LimitedHirePage::OnOneBtnClick() {
    if (!DataBridge::CheckMemberCapacity()) return;
    Payment payment;
    if (CheckHireTickets(1)) payment = {true, 1};
    else if (DataBridge::CheckSnowFoxBadge(HIRE_ONCE_COST)) payment = {false, HIRE_ONCE_COST};
    else return;
    HireAsync(false, payment).Forget();
}

void LimitedHirePage::OnTenBtnClick() {
    if (!DataBridge::CheckMemberCapacity()) return;
    Payment payment;
    // Ten tickets or badges alone, never mixed.
    if (CheckHireTickets(MULTI_HIRE_TIMES)) payment = {true, MULTI_HIRE_TIMES};
    else if (DataBridge::CheckSnowFoxBadge(m_TenBadgeCost)) payment = {false, m_TenBadgeCost};
    else return;
    HireAsync(true, payment).Forget();
}

engine::Task<void> LimitedHirePage::HireAsync(bool multi, Payment payment) {
    DrawHeroPanel* draw = co_await UIManager::ShowAsync<DrawHeroPanel>(true);
    if (!draw) co_return;
    // The panel can be gone by the time the backend answers, so after that await it is reached
    // through this reference, not through the raw pointer.
    engine::Ref<DrawHeroPanel> drawRef = draw;
    multi ? draw->PlayTenPulls() : draw->PlaySinglePull();
    std::shared_ptr<CharacterData> member;
    std::vector<std::shared_ptr<CharacterData>> members;
    // Set, even if to an empty text, exactly when the call failed, so a failure that brings no
    // message is still told apart from a success.
    std::optional<std::string> error;
    if (multi) {
        auto call = TcbUtil::CallFunctionAsync<std::vector<CharacterData>>(
            "member", JsonTree{R"({"command":"limitedHire","isMulti":true})"}, false, true);
        JsonResponse<std::vector<CharacterData>> response = co_await call;
        if (response.succeed())
            for (CharacterData& m : response.data) members.push_back(std::make_shared<CharacterData>(std::move(m)));
        else error = response.msg.value_or("");
        if (drawRef) drawRef->SetTenCharacterDatas(members);
    } else {
        auto call = TcbUtil::CallFunctionAsync<CharacterData>("member", JsonTree{R"({"command":"limitedHire"})"},
                                                              false, true);
        JsonResponse<CharacterData> response = co_await call;
        if (response.succeed()) member = std::make_shared<CharacterData>(std::move(response.data));
        else error = response.msg.value_or("");
        if (drawRef) drawRef->SetSingleCharacterData(member);
    }
    // Errors, payment and results all wait for this, so a hint appears after the draw instead of
    // over it.
    auto closed = HirePage::WaitDrawClosedAsync();
    co_await closed;

    if (error) {
        HintMessagePanel::Show(StringExtensions::Translate(*error), HintLevel::Error);
        if (multi) Refresh();
        co_return;
    }
    // Reached only after a success; a failed hire spends nothing here and leaves the counters
    // alone.
    Pay(payment);
    if (!multi) {
        OnSingleHireSucceed(member);
        AnalyticsAgent::OnEvent("Limited_Hire_One", "");
        co_return;
    }
    // Counted in draw order, since a match restarts the wish counter: if only the fourth of ten is
    // the wished member, the counter ends at 6.
    for (const auto& m : members) CountMember(*m);
    ReportProgress(MULTI_HIRE_TIMES);
    DrawMultiHeroInfoPanel* panel = co_await UIManager::ShowAsync<DrawMultiHeroInfoPanel>(true);
    if (panel) panel->SetData(members, nullptr);
    Refresh();
    AnalyticsAgent::OnEvent("Limited_Hire_Ten", "");
}

void LimitedHirePage::Pay(const Payment& payment) {
    if (payment.tickets) UseHireTickets(payment.count);
    else DataBridge::UseSnowFoxBadge(payment.count);
}

// A rarity of 4 or more restarts the pity count. The wish count is raised first and then zeroed on
// a match, so the matching hire itself isn't counted.
void LimitedHirePage::CountMember(const CharacterData& member) {
    FlagCollection& flags = m_GameData->flags;
    flags.limitedHireCount = member.rarity < 4 ? flags.limitedHireCount + 1 : 0;
    flags.limitedLimitCount += 1;
    if (member.id == m_CurrentLimitedId) flags.limitedLimitCount = 0;
}

void LimitedHirePage::ReportProgress(int hires) {
    AchievementManager::ModifyStat(StatType::累计限定招募次数, BigInteger(hires));
    TA02MissionPage::ModifyMission(TA02MissionType::累计招募, {hires});
    TA03MissionPage::ModifyMission(TA03MissionType::累计招募, hires, {});
    TA04MissionPage::ModifyMission(TA04MissionType::累计招募, hires);
}

// The counters change before Refresh, which draws them. The pointer is moved away last, because
// CountMember still needs the member.
void LimitedHirePage::OnSingleHireSucceed(std::shared_ptr<CharacterData> characterData) {
    ReportProgress(1);
    CountMember(*characterData);
    Refresh();
    HirePage::ShowResultAsync(std::move(characterData)).Forget();
}

}  // namespace game
