/*
 * Turns a click on a hire button into a payment choice, a backend call behind the draw panel and,
 * on success, the charge, the counting and a result panel. The click handlers pick a flow and a
 * price and hand both to HireAsync. Balances, flags and experience live in DataBridge and
 * GameData; the refresh methods copy them to labels, prices and red dots, so state has to change
 * before Refresh runs. Treasure experience goes through m_HireExp, whose subscriber stores it in
 * GameData and redraws the bar. OnInit has to run before any refresh or hire, as it fills
 * m_GameData.
 */
#include "game/roster/HirePage.hpp"

#include <string>

#include "engine/async/Waits.hpp"
#include "engine/core/Log.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/Rounding.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/net/JsonTree.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/progression/missions/AchievementManager.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/MissionType.hpp"
#include "game/progression/missions/StatType.hpp"
#include "game/roster/DrawHeroPanel.hpp"
#include "game/roster/DrawMultiHeroInfoPanel.hpp"
#include "game/roster/HirePanel.hpp"
#include "game/roster/HireTreasurePanel.hpp"
#include "game/roster/HireWishlistTargetItem.hpp"
#include "game/roster/ProbabilityDescriptionPanel.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/shop/AdSDK.hpp"
#include "game/shop/LogisticsServicePage.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/social/FriendListPage.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

namespace {
constexpr int 十连折扣 = 3;  // the privilege type of the ten-hire discount
constexpr engine::Color HIRE_PAGE_RED{1, 0, 0, 1};

void SetShown(RedDot* dot, bool show) {
    if (dot) dot->SetIsShow(show);
}

// Sets the colour on every call, so a label turned red by an earlier shortage goes back to white
// once the balance suffices.
void SetPrice(engine::Text* label, const std::string& text, bool short_) {
    if (!label) return;
    label->SetText(text);
    label->SetColor(short_ ? HIRE_PAGE_RED : engine::Color::White());
}

int FriendshipPoints() { return DataBridge::GetWarehouseItemCountById(FriendListPage::FRIENDSHIP_POINT_ID); }
int HireTickets() { return DataBridge::GetWarehouseItemCountById(MaterialData::HIRE_TICKET_ID); }
bool FreeHireAvailable() { return !GameData::current->flags.dailyFreeHireUsed; }

// Writes the call's JSON by hand and adds a flag only when it is true: a common ten gives
// {"command":"hire","isMulti":true}. The command is not escaped, so it must be a plain word.
JsonTree HireParams(const char* command, bool isFree, bool isMulti) {
    std::string text = std::string(R"({"command":")") + command + "\"";
    if (isFree) text += R"(,"isFree":true)";
    if (isMulti) text += R"(,"isMulti":true)";
    return JsonTree{text + "}"};
}

// Leaves the field as it was when the path does not exist, which is why the page tests its widgets
// before using them.
template <class T>
void Find(engine::GameObject* root, const char* path, engine::Ref<T>& field) {
    if (engine::GameObject* go = root->Find(path)) field = go->GetComponent<T>();
}
}  // namespace

// Without a privilege, ten hires cost nine: 200 gives 1800. A privilege value is a percentage off
// that sum, so 10 turns 1800 into 1620 and a friendship ten from 90 into 81.
int HirePage::CalculateTenCost(int onceCost) {
    const int v = LogisticsServicePage::GetPrivilegeValue(十连折扣);
    if (v < 1) return onceCost * 9;
    const float price = (1.0f - static_cast<float>(v) * 0.01f) * static_cast<float>(onceCost * 9);
    return engine::SaturatingCast<int>(engine::RoundHalfEven(price));
}

bool HirePage::CheckHireTickets(int tickets) { return HireTickets() >= tickets; }

// The count is checked first, so a shortage returns false and removes nothing.
bool HirePage::UseHireTickets(int tickets) {
    return CheckHireTickets(tickets) && DataBridge::RemoveItem(MaterialData::HIRE_TICKET_ID, tickets, true);
}

// Badges are compared with the discounted price of a ten, so a privilege lights the dot earlier:
// with 10 percent off at 1620 badges instead of 1800. One ticket is enough, although a ten needs
// ten of them.
bool HirePage::CheckCommonRedDot() {
    return HireTickets() >= 1 || FreeHireAvailable() || GameData::current->hireExp >= HIRE_TREASURE_EXP ||
           DataBridge::snowFoxBadge.Value() >= CalculateTenCost(HIRE_ONCE_COST);
}

bool HirePage::CheckFriendshipRedDot() { return FriendshipPoints() >= CalculateTenCost(HIRE_FRIENDSHIP_COST); }

bool HirePage::CheckRedDot() { return CheckCommonRedDot() || CheckFriendshipRedDot(); }

// Finds the widgets first, since the listeners and the starting values below depend on them. A
// widget missing from the layout is skipped and the rest of the page still works.
void HirePage::OnInit() {
    m_GameData = GameData::current;
    engine::GameObject* root = GetGameObject();
    Find(root, "CommonToggle", m_CommonToggle);
    Find(root, "CommonToggle/RedDot", m_CommonRedDot);
    Find(root, "FriendshipToggle", m_FriendshipToggle);
    Find(root, "FriendshipToggle/RedDot", m_FriendshipRedDot);
    if (engine::GameObject* go = root->Find("CommonRect")) m_CommonRect = go;
    if (engine::GameObject* go = root->Find("FriendshipRect")) m_FriendshipRect = go;
    Find(root, "CommonRect/TicketLabel", m_TicketLabel);
    Find(root, "CommonRect/ExpSlider", m_ExpSlider);
    Find(root, "CommonRect/ExpLabel", m_ExpLabel);
    Find(root, "CommonRect/BoxButton/RedDot", m_BoxRedDot);
    Find(root, "CommonRect/OneButton", m_OneButton);
    Find(root, "CommonRect/OneButton/PriceIcon", m_OnePriceIcon);
    Find(root, "CommonRect/OneButton/PriceLabel", m_OnePriceLabel);
    Find(root, "CommonRect/TenButton", m_TenButton);
    Find(root, "CommonRect/TenButton/PriceIcon", m_TenPriceIcon);
    Find(root, "CommonRect/TenButton/PriceLabel", m_TenPriceLabel);
    Find(root, "CommonRect/TenButton/RedDot", m_TenRedDot);
    Find(root, "CommonRect/FreeButton", m_FreeButton);
    Find(root, "CommonRect/FreeButton/RedDot", m_FreeRedDot);
    Find(root, "CommonRect/PityLabel", m_PityLabel);
    Find(root, "CommonRect/AutoDismissToggle", m_AutoDismissToggle);
    Find(root, "CommonRect/WishlistTarget", m_WishlistTarget);
    Find(root, "CommonRect/WishDescLabel", m_WishDescLabel);
    Find(root, "FriendshipRect/FPOneButton", m_FPOneButton);
    Find(root, "FriendshipRect/FPOneButton/PriceLabel", m_FPOnePriceLabel);
    Find(root, "FriendshipRect/FPOneButton/RedDot", m_FPOneRedDot);
    Find(root, "FriendshipRect/FPTenButton", m_FPTenButton);
    Find(root, "FriendshipRect/FPTenButton/PriceLabel", m_FPTenPriceLabel);
    Find(root, "FriendshipRect/FPTenButton/RedDot", m_FPTenRedDot);
    Find(root, "FriendshipRect/FPCountLabel", m_FPCountLabel);
    // Only labels that were found are stored, so the loop that sets their text needs no null
    // check.
    for (const char* path : {"CommonRect/OneButton/MemberLabel", "CommonRect/TenButton/MemberLabel"}) {
        engine::Ref<engine::Text> label;
        Find(root, path, label);
        if (label) m_MemberLabels.push_back(label);
    }

    if (m_ExpSlider) {
        m_ExpSlider->SetWholeNumbers(true);
        m_ExpSlider->SetMaxValue(HIRE_TREASURE_EXP);
    }
    // Takes a pointer to a member function, so one lambda serves all buttons. The subscription is
    // kept in m_Listeners, and a null button adds none.
    auto wire = [this](engine::Button* button, void (HirePage::*handler)()) {
        if (button) m_Listeners.push_back(button->onClick.AddListener([this, handler] { (this->*handler)(); }));
    };
    wire(m_OneButton.Get(), &HirePage::OnOneBtnClick);
    wire(m_TenButton.Get(), &HirePage::OnTenBtnClick);
    wire(m_FreeButton.Get(), &HirePage::OnFreeHireButtonClick);
    wire(m_FPOneButton.Get(), &HirePage::OnFPOneButton);
    wire(m_FPTenButton.Get(), &HirePage::OnFPTenButton);
    // These buttons are never changed later, so they get no field; only their subscriptions are
    // kept.
    for (const auto& [path, handler] :
         {std::pair{"CommonRect/BoxButton", &HirePage::OnBoxBtnClick},
          std::pair{"CommonRect/ProbButton", &HirePage::OnProbDescriptionBtnClick},
          std::pair{"FriendshipRect/FPProbButton", &HirePage::OnFPDescriptionBtnClick}}) {
        engine::Ref<engine::Button> button;
        Find(root, path, button);
        wire(button.Get(), handler);
    }
    // The new value is ignored because the refresh reads the toggle itself and shows or hides the
    // area accordingly.
    if (m_CommonToggle)
        m_Listeners.push_back(m_CommonToggle->onValueChanged.AddListener([this](bool) { RefreshCommonRect(); }));
    if (m_FriendshipToggle)
        m_Listeners.push_back(m_FriendshipToggle->onValueChanged.AddListener([this](bool) { RefreshFriendshipRect(); }));
    for (auto& label : m_MemberLabels) label->SetText(StringExtensions::TranslateFormat("可招募X-Y星队员", 1, 4));

    // Assigned before the subscription below, so this starting value is not reported to
    // OnHireExpChanged as a change.
    m_HireExp.SetValue(m_GameData->hireExp);
    // Shows how many hires are left until the pity: with a hireCount of 3 the label says 17.
    if (m_PityLabel)
        m_PityLabel->SetText(StringExtensions::TranslateFormat(
            "招募保底说明", StringExtensions::Colorful(std::to_string(FALL_BACK_TIMES - m_GameData->flags.hireCount),
                                                        ColorDefine::SKILL_COLOR)));
    m_HireExpSubscription = m_HireExp.Subscribe([this](const int& exp) { OnHireExpChanged(exp); });
    if (m_AutoDismissToggle) {
        // Set silently, and before the listener is added, so showing the stored flag does not send
        // a request.
        m_AutoDismissToggle->SetIsOnWithoutNotify(m_GameData->flags.autoDecomposeMember);
        m_Listeners.push_back(
            m_AutoDismissToggle->onValueChanged.AddListener([this](bool isOn) { OnAutoDismissToggleChanged(isOn); }));
    }
    if (m_FreeButton) m_FreeButton->GetGameObject()->SetActive(true);
}

void HirePage::OnShow() { AnalyticsAgent::OnEvent("HirePanel_Show", ""); }

// The two tab dots are set here because each area's refresh returns early while its tab is off,
// yet a hidden tab still has to show its dot.
void HirePage::OnRefresh() {
    SetShown(m_CommonRedDot.Get(), CheckCommonRedDot());
    SetShown(m_FriendshipRedDot.Get(), CheckFriendshipRedDot());
    RefreshCommonRect();
    RefreshFriendshipRect();
}

// The one place where a change of experience takes effect: it is stored in GameData and shown on
// the bar, the label and the box dot. Code that gains experience therefore only sets m_HireExp.
void HirePage::OnHireExpChanged(int hireExp) {
    m_GameData->hireExp = hireExp;
    if (m_ExpSlider) m_ExpSlider->SetValueWithoutNotify(static_cast<float>(hireExp));
    if (m_ExpLabel) m_ExpLabel->SetText(engine::text::Format("{0}/{1}", hireExp, HIRE_TREASURE_EXP));
    // True from 30 experience on; 29 leaves the dot off.
    SetShown(m_BoxRedDot.Get(), hireExp > HIRE_TREASURE_EXP - 1);
}

void HirePage::RefreshCommonRect() {
    if (!m_CommonRect) return;
    // A missing toggle counts as on here and as off in RefreshFriendshipRect, so a layout without
    // toggles shows the common area alone.
    const bool on = !m_CommonToggle || m_CommonToggle->IsOn();
    m_CommonRect->SetActive(on);
    if (!on) return;
    // Picks up experience that other code has written straight to GameData.
    m_HireExp.SetValue(m_GameData->hireExp);
    const int tickets = HireTickets();
    const int badges = DataBridge::snowFoxBadge.Value();
    if (m_TicketLabel) m_TicketLabel->SetText(std::to_string(tickets));
    if (m_FreeButton) m_FreeButton->SetInteractable(FreeHireAvailable());
    SetShown(m_FreeRedDot.Get(), FreeHireAvailable());
    // Shown again on each refresh, because the first-hire branch below hides it and the next hire
    // has a price.
    if (m_OnePriceIcon) m_OnePriceIcon->GetGameObject()->SetActive(true);
    if (m_PityLabel)
        m_PityLabel->SetText(StringExtensions::TranslateFormat(
            "招募保底说明", StringExtensions::Colorful(std::to_string(FALL_BACK_TIMES - m_GameData->flags.hireCount),
                                                        ColorDefine::SKILL_COLOR)));
    // The branches follow the order in which OnOneBtnClick picks its payment: first hire, ticket,
    // badges. Keep both in step, or the button shows a price other than the one charged.
    if (m_GameData->flags.firstHire) {
        if (m_OnePriceIcon) m_OnePriceIcon->GetGameObject()->SetActive(false);
        SetPrice(m_OnePriceLabel.Get(), {}, false);
    } else if (tickets < 1) {
        if (m_OnePriceIcon) m_OnePriceIcon->SetSprite(m_HireBtnIconSps[0]);
        SetPrice(m_OnePriceLabel.Get(), std::to_string(HIRE_ONCE_COST), badges < HIRE_ONCE_COST);
    } else {
        if (m_OnePriceIcon) m_OnePriceIcon->SetSprite(m_HireBtnIconSps[1]);
        SetPrice(m_OnePriceLabel.Get(), "1", false);
    }
    // Kept in a field because OnTenBtnClick charges this very amount, so the player pays the price
    // shown on the button.
    m_TenBadgeCost = CalculateTenCost(HIRE_ONCE_COST);
    // Tickets pay for a ten only when all ten are there. With 9 tickets and 1700 badges the button
    // shows the badge price, 1800 without a privilege, in red.
    const bool tenTickets = tickets >= MULTI_HIRE_TIMES;
    if (m_TenPriceIcon) m_TenPriceIcon->SetSprite(m_HireBtnIconSps[tenTickets ? 1 : 0]);
    SetPrice(m_TenPriceLabel.Get(), tenTickets ? "10" : std::to_string(m_TenBadgeCost),
             !tenTickets && badges < m_TenBadgeCost);
    SetShown(m_TenRedDot.Get(), tenTickets);
    if (UIPanelBaseWithExtra* panel = parentPanel()) panel->Refresh();
    RefreshWishlistDisplay();
}

// Unlike the common area, this one has a single currency, so each price is only compared with the
// points held.
void HirePage::RefreshFriendshipRect() {
    if (!m_FriendshipRect) return;
    const bool on = m_FriendshipToggle && m_FriendshipToggle->IsOn();
    m_FriendshipRect->SetActive(on);
    if (!on) return;
    const int points = FriendshipPoints();
    const int tenCost = CalculateTenCost(HIRE_FRIENDSHIP_COST);
    if (m_FPCountLabel) m_FPCountLabel->SetText(std::to_string(points));
    SetPrice(m_FPOnePriceLabel.Get(), std::to_string(HIRE_FRIENDSHIP_COST), points < HIRE_FRIENDSHIP_COST);
    SetPrice(m_FPTenPriceLabel.Get(), std::to_string(tenCost), points < tenCost);
    SetShown(m_FPTenRedDot.Get(), points >= tenCost);
    if (UIPanelBaseWithExtra* panel = parentPanel()) panel->Refresh();
}

void HirePage::RefreshWishlistDisplay() {
    const int id = m_GameData->hireWishlistId;
    // The target is handed to its item only when the id has changed and the character data is
    // loaded, not on each refresh.
    if (id != 0 && id != m_CurrentWishlistId && m_WishlistTarget && CharacterFactory::isLoaded())
        m_WishlistTarget->SetData(CharacterFactory::GetDefaultData(id));
    // CountMember also compares hired members with this id, so it is more than a display cache.
    m_CurrentWishlistId = id;
    // Zero means that no wish is set: the text is switched off and the item cleared.
    if (id == 0) {
        if (m_WishDescLabel) m_WishDescLabel->SetEnabled(false);
        if (m_WishlistTarget) m_WishlistTarget->SetData(nullptr);
        return;
    }
    if (!m_WishDescLabel) return;
    m_WishDescLabel->SetEnabled(true);
    // After 59 hires without the target the text shows 1 left; from 60 on the result is below 1
    // and the second text, which has no number, is used.
    const int left = WISHLIST_FALLBACK_TIMES - m_GameData->flags.wishlistHireCount;
    m_WishDescLabel->SetText(left < 1 ? Tr("心愿队员描述2")
                                      : StringExtensions::TranslateFormat(
                                            "心愿队员描述",
                                            StringExtensions::Colorful(std::to_string(left), ColorDefine::SKILL_COLOR)));
}

void HirePage::UpdateAutoDismissToggle() {
    if (m_AutoDismissToggle) m_AutoDismissToggle->SetIsOnWithoutNotify(m_GameData->flags.autoDecomposeMember);
}

void HirePage::OnAutoDismissToggleChanged(bool isOn) {
    // A switch that already matches the stored flag has nothing to send.
    if (isOn == m_GameData->flags.autoDecomposeMember) return;
    SwitchAutoDismissAsync(isOn).Forget();
}

engine::Task<void> HirePage::SwitchAutoDismissAsync(bool isOn) {
    // The bool is written as a bare JSON literal, without quotes.
    const JsonTree params{std::string(R"({"command":"autoDecomposeMember","autoDecomposeMember":)") +
                          (isOn ? "true" : "false") + "}"};
    auto call = TcbUtil::CallFunctionAsync<bool>("data", params, false, true);
    JsonResponse<bool> response = co_await call;
    if (response.succeed()) {
        // The stored flag changes only after the backend has accepted it.
        m_GameData->flags.autoDecomposeMember = isOn;
        co_return;
    }
    // On failure the switch goes back to the unchanged flag. This is done silently, so it does not
    // start another request.
    UpdateAutoDismissToggle();
    engine::Log::Error(response.msg.value_or(""));
}

void HirePage::OnBoxBtnClick() {
    if (UIPanelBaseWithExtra* panel = parentPanel()) panel->ShowSubPanel<HireTreasurePanel>();
}

void HirePage::OnProbDescriptionBtnClick() {
    // Both probability buttons open the same type of sub-panel, so each sets the pity line
    // outright instead of relying on an earlier state.
    if (UIPanelBaseWithExtra* panel = parentPanel())
        if (auto* sub = panel->ShowSubPanel<ProbabilityDescriptionPanel>()) sub->SetFallbackLabelActive(true);
}

void HirePage::OnFPDescriptionBtnClick() {
    if (UIPanelBaseWithExtra* panel = parentPanel())
        if (auto* sub = panel->ShowSubPanel<ProbabilityDescriptionPanel>()) sub->SetFallbackLabelActive(false);
}

// ---- hires ----

void HirePage::OnOneBtnClick() {
    if (!DataBridge::CheckMemberCapacity()) return;
    Payment payment;
    // The first hire keeps the empty payment, for which Pay does nothing. After it a ticket is
    // preferred, and badges are asked for only when none is held.
    if (m_GameData->flags.firstHire) payment = {};
    else if (CheckHireTickets(1)) payment = {Currency::Tickets, 1};
    else if (DataBridge::CheckSnowFoxBadge(HIRE_ONCE_COST)) payment = {Currency::Badges, HIRE_ONCE_COST};
    else return;
    HireAsync(Flow::CommonOne, payment).Forget();
}

void HirePage::OnTenBtnClick() {
    if (!DataBridge::CheckMemberCapacity()) return;
    // With 9 tickets and enough badges the whole price is paid in badges and the 9 tickets stay.
    Payment payment;
    // Ten tickets or badges alone, never mixed.
    if (CheckHireTickets(MULTI_HIRE_TIMES)) payment = {Currency::Tickets, MULTI_HIRE_TIMES};
    else if (DataBridge::CheckSnowFoxBadge(m_TenBadgeCost)) payment = {Currency::Badges, m_TenBadgeCost};
    else return;
    HireAsync(Flow::CommonTen, payment).Forget();
}

void HirePage::OnFreeHireButtonClick() {
    if (!DataBridge::CheckMemberCapacity()) return;
    if (m_GameData->flags.dailyFreeHireUsed) return;
    // The advertisement can end after this page is gone. The callback holds a plain this pointer,
    // so it has to test the token before touching any member.
    engine::LifeToken life = Life();
    AdSDK::PlayRewardVideoAd(
        [this, life](bool success, const std::string& error) {
            if (life.Ended()) return;
            if (!success) {
                HintMessagePanel::Show(error, HintLevel::Error);
                return;
            }
            // Used from here on, whatever the hire's answer.
            m_GameData->flags.dailyFreeHireUsed = true;
            // The empty payment makes Pay a no-op; the advertisement was the price.
            HireAsync(Flow::Free, {}).Forget();
        },
        "免费招募");
}

void HirePage::OnFPOneButton() {
    if (!DataBridge::CheckMemberCapacity()) return;
    if (FriendshipPoints() < HIRE_FRIENDSHIP_COST) return;
    HireAsync(Flow::FriendshipOne, {Currency::FriendshipPoints, HIRE_FRIENDSHIP_COST}).Forget();
}

// Computes its own price, since m_TenBadgeCost holds the badge price of a common ten. The same
// value is checked here and charged later.
void HirePage::OnFPTenButton() {
    if (!DataBridge::CheckMemberCapacity()) return;
    const int price = CalculateTenCost(HIRE_FRIENDSHIP_COST);
    if (FriendshipPoints() < price) return;
    HireAsync(Flow::FriendshipTen, {Currency::FriendshipPoints, price}).Forget();
}

// Runs a hire from the draw panel to the result. Both parameters are taken by value, so they stay
// valid in the coroutine after the click handler has returned.
engine::Task<void> HirePage::HireAsync(Flow flow, Payment payment) {
    const bool multi = flow == Flow::CommonTen || flow == Flow::FriendshipTen;
    const bool friendship = flow == Flow::FriendshipOne || flow == Flow::FriendshipTen;
    DrawHeroPanel* draw = co_await UIManager::ShowAsync<DrawHeroPanel>(true);
    if (!draw) co_return;
    // The panel may be gone by the time the backend answers, so after that wait it is reached only
    // through this reference, which is tested first.
    engine::Ref<DrawHeroPanel> drawRef = draw;
    // The animation starts before the request, so the pulling covers the waiting time; the cards
    // wait for their members.
    multi ? draw->PlayTenPulls() : draw->PlaySinglePull();
    const JsonTree params = HireParams(friendship ? "fpHire" : "hire", flow == Flow::Free, multi);

    std::shared_ptr<CharacterData> member;
    // Set only by a successful ten hire; the code after the switch relies on that when it reads
    // the extra item.
    std::optional<MultiHireResult> result;
    std::vector<std::shared_ptr<CharacterData>> members;
    std::optional<std::string> error;
    if (multi) {
        auto call = TcbUtil::CallFunctionAsync<MultiHireResult>("member", params, false, true);
        JsonResponse<MultiHireResult> response = co_await call;
        if (response.succeed()) {
            // The members are moved out before the response itself is moved into result. From here
            // on use members, as the entries left in result->characterDatas have been moved from.
            for (CharacterData& m : response.data.characterDatas)
                members.push_back(std::make_shared<CharacterData>(std::move(m)));
            result = std::move(response.data);
        } else {
            error = response.msg.value_or("");
        }
        // Also called after a failure, with an empty list.
        if (drawRef) drawRef->SetTenCharacterDatas(members);
    } else {
        auto call = TcbUtil::CallFunctionAsync<CharacterData>("member", params, false, true);
        JsonResponse<CharacterData> response = co_await call;
        if (response.succeed()) member = std::make_shared<CharacterData>(std::move(response.data));
        else error = response.msg.value_or("");
        // After a failure the member passed here is null.
        if (drawRef) drawRef->SetSingleCharacterData(member);
    }
    auto closed = WaitDrawClosedAsync();
    // Awaited on failure too, so the error hint appears only after the draw panel has closed.
    co_await closed;

    // A failed hire ends here, before anything is paid, counted or reported.
    if (error) {
        HintMessagePanel::Show(StringExtensions::Translate(*error), HintLevel::Error);
        if (flow == Flow::CommonTen || friendship) Refresh();
        co_return;
    }
    // Charged before the refreshes below, so they show the reduced balance.
    Pay(payment);
    switch (flow) {
        case Flow::CommonOne:
            // Cleared before OnSingleHireSucceed, whose refresh then shows a real price on the
            // button.
            m_GameData->flags.firstHire = false;
            OnSingleHireSucceed(member);
            AnalyticsAgent::OnEvent("Hire_One", "");
            co_return;
        case Flow::Free:
            OnSingleHireSucceed(member);
            co_return;
        case Flow::FriendshipOne:
            OnSingleHireSucceed(member);
            AnalyticsAgent::OnEvent("FPHire_One", "");
            co_return;
        case Flow::CommonTen:
            // The sum is not capped at the treasure's 30: 25 experience becomes 35, and the label
            // reads 35/30.
            m_HireExp.SetValue(m_HireExp.Value() + MULTI_HIRE_TIMES);
            // Counted one by one in draw order, because the position matters: if only the seventh
            // member has four stars, the three after it leave hireCount at 3.
            for (const auto& m : members) CountMember(*m);
            break;
        // A friendship ten adds no treasure experience and leaves the pity and wish counters
        // alone.
        case Flow::FriendshipTen:
            break;
    }
    // Only the two ten hires get here; the single flows have returned above and report through
    // OnSingleHireSucceed.
    ReportProgress(MULTI_HIRE_TIMES);
    // The extra item is optional. It is added to the player's items here, while the panel below
    // only receives it along with the members.
    if (result->prop) DataBridge::AddItem(result->prop, true);
    DrawMultiHeroInfoPanel* panel = co_await UIManager::ShowAsync<DrawMultiHeroInfoPanel>(true);
    if (panel) panel->SetData(members, result->prop);
    Refresh();
    AnalyticsAgent::OnEvent(flow == Flow::CommonTen ? "Hire_Ten" : "FPHire_Ten", "");
}

// Takes exactly what the click handler decided, without computing the price again, so a discount
// that changes during the draw does not alter the charge.
void HirePage::Pay(const Payment& payment) {
    switch (payment.currency) {
        case Currency::None:
            return;
        case Currency::Tickets:
            UseHireTickets(payment.count);
            return;
        case Currency::Badges:
            DataBridge::UseSnowFoxBadge(payment.count);
            return;
        case Currency::FriendshipPoints:
            DataBridge::RemoveItem(FriendListPage::FRIENDSHIP_POINT_ID, payment.count, true);
            return;
    }
}

void HirePage::CountMember(const CharacterData& member) {
    FlagCollection& flags = m_GameData->flags;
    // A member of four or more stars restarts the pity count, so the label goes back to 20; a
    // lower one brings it one hire closer.
    flags.hireCount = member.rarity < 4 ? flags.hireCount + 1 : 0;
    // Raised first and reset afterwards, so drawing the wish target leaves 0 and not 1.
    flags.wishlistHireCount += 1;
    if (member.id == m_CurrentWishlistId) flags.wishlistHireCount = 0;
}

// Reports the same number, 1 or 10, to three separate systems: missions, achievement statistics
// and the welfare page.
void HirePage::ReportProgress(int hires) {
    MissionManager::ModifyMission(MissionType::招募几个队员, {hires});
    AchievementManager::ModifyStat(StatType::累计招募次数, BigInteger(hires));
    WelfarePageMission::ModifyMission(CommanderMissionType::累计招募, hires, {});
}

// The member must not be null, as it is dereferenced for counting. The counters change before
// Refresh, which draws them.
void HirePage::OnSingleHireSucceed(std::shared_ptr<CharacterData> characterData) {
    ReportProgress(1);
    // OnHireExpChanged stores the sum in GameData, where the refresh below reads it again.
    m_HireExp.SetValue(m_HireExp.Value() + 1);
    CountMember(*characterData);
    Refresh();
    // Moved from only here, after its last use in this method.
    ShowResultAsync(std::move(characterData)).Forget();
}

engine::Task<void> HirePage::WaitDrawClosedAsync() {
    // The panel is looked up anew at each check, so no pointer to a closed panel is kept. No panel
    // found counts as closed, as does one that reports itself completed.
    co_await engine::WaitUntilAsync([] {
        const DrawHeroPanel* shown = UIManager::FindPanel<DrawHeroPanel>();
        return !shown || shown->completed();
    });
}

// Takes the pointer by value, so the coroutine keeps the member alive while the panel is being
// opened.
engine::Task<void> HirePage::ShowResultAsync(std::shared_ptr<CharacterData> characterData) {
    // The result panel adds the member to the roster when it closes.
    if (DrawHeroInfoPanel* panel = co_await UIManager::ShowAsync<DrawHeroInfoPanel>(true))
        panel->SetData(std::move(characterData), true);
}

}  // namespace game
