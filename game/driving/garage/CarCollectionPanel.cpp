/*
 * Lists cars as toggle cards in one of two modes and sends the choice of a new current car to the
 * server. Both listings draw on one card pool: ShowCards resets and counts out the cards, then the
 * listing fills them and joins them to the toggle group. In the owned list a card's toggle writes
 * CarRefitPage::currentSelectedCarId while the player browses; OnHide sets it back to the car in
 * use, so only a confirmed Change lasts. A separate panel at the end lists the additions that are
 * not zero.
 */
#include "game/driving/garage/CarCollectionPanel.hpp"

#include <algorithm>
#include <string>

#include <boost/describe/enum.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/async/Waits.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/driving/garage/CarItem.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/driving/garage/CarUpgradePanel.hpp"
#include "game/driving/garage/GaragePanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIExtensions.hpp"

namespace game {

struct GarageCarParams {
    std::string command = "garage";
    std::string operation = "refit";
    std::string action;
    int id = 0;
};
BOOST_DESCRIBE_STRUCT(GarageCarParams, (), (command, operation, action, id))

namespace {

engine::Text* TextAt(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

// ---- the collection

void CarCollectionPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    if (GameData::current) m_RefitData = &GameData::current->garageData.refitData;
    if (engine::GameObject* scroll = root->Find("Window/ScrollView")) {
        m_ScrollView = scroll->GetComponent<engine::ScrollRect>();
        m_Content = scroll->Find("Content");
    }
    if (m_Content) m_ToggleGroup = m_Content->GetComponent<engine::ToggleGroup>();
    if (engine::GameObject* group = root->Find("Window/ButtonGroup")) m_ButtonGroup = group;
    if (engine::GameObject* go = root->Find("Window/ButtonGroup/ChangeButton")) m_ChangeButton = go->GetComponent<engine::Button>();
    if (engine::GameObject* go = root->Find("Window/HandbookButton")) {
        m_HandbookButton = go->GetComponent<engine::Button>();
        m_HandbookLabel = TextAt(go, "Label");
    }
    if (m_ChangeButton) m_Listeners.push_back(m_ChangeButton->onClick.AddListener([this] { Change().Forget(); }));
    if (m_HandbookButton) m_Listeners.push_back(m_HandbookButton->onClick.AddListener([this] { OnHandbookClicked(); }));
    if (m_HandbookLabel) m_HandbookLabel->SetText(StringExtensions::Translate("显示图鉴"));
}

void CarCollectionPanel::OnShow() {
    // Taken again on each show: the pointer leads into GameData::current and would dangle if that
    // object had been replaced since OnInit.
    if (GameData::current) m_RefitData = &GameData::current->garageData.refitData;
    if (m_IsHandbook) ShowCarsHandbook();
    else ShowUnlockedCars().Forget();
}

// Drops a selection that was browsed but not confirmed, since the toggles have already written it
// to the refit page.
void CarCollectionPanel::OnHide() {
    if (m_RefitData) CarRefitPage::currentSelectedCarId = m_RefitData->id;
}

// The pool grows but does not shrink. A missing parent or a lost card can leave m_CarItems shorter
// than `count`, which is why both listings check the two sizes in their loops.
void CarCollectionPanel::ShowCards(std::size_t count) {
    while (m_CardPool.size() < count && m_Content)
        m_CardPool.emplace_back(CarItem::Create(m_Content.Get(), "CarItem"));
    m_CarItems.clear();
    m_CardListeners.clear();
    for (std::size_t i = 0; i < m_CardPool.size(); ++i) {
        CarItem* card = m_CardPool[i].Get();
        if (!card) continue;
        card->GetGameObject()->SetActive(i < count);
        if (engine::Toggle* t = card->toggle()) {
            // Listeners and group go before the toggle is switched off, so resetting a reused card
            // neither reports a selection nor affects its former group.
            t->onValueChanged.RemoveAllListeners();
            t->SetGroup(nullptr);
            t->SetIsOnWithoutNotify(false);
        }
        if (i < count) m_CarItems.emplace_back(card);
    }
}

engine::Task<void> CarCollectionPanel::ShowUnlockedCars() {
    if (!m_RefitData) co_return;
    // Car 0 is owned by everyone and is not kept in the stored collection, so it is put in front
    // here; the handbook makes the same exception.
    m_UnlockedCarIds.assign(1, 0);
    m_UnlockedCarIds.insert(m_UnlockedCarIds.end(), m_RefitData->collection.begin(), m_RefitData->collection.end());
    ShowCards(m_UnlockedCarIds.size());
    std::vector<int> sorted = m_UnlockedCarIds;
    // Highest level first, then highest rarity, then highest id; a car without a config counts as
    // rarity 0. For example, car 0 (level 2, rarity 1), car 3 (level 2, rarity 3) and car 5 (level
    // 1, rarity 5) come out as 3, 0, 5.
    std::stable_sort(sorted.begin(), sorted.end(), [](int a, int b) {
        const int la = CarUpgradePanel::GetCarLevel(a), lb = CarUpgradePanel::GetCarLevel(b);
        if (la != lb) return la > lb;
        std::shared_ptr<CarConfig> ca = CarRefitPage::FindCarConfig(a), cb = CarRefitPage::FindCarConfig(b);
        const int ra = ca ? ca->rarity : 0, rb = cb ? cb->rarity : 0;
        if (ra != rb) return ra > rb;
        return a > b;
    });
    CarItem* current = nullptr;
    for (std::size_t i = 0; i < sorted.size() && i < m_CarItems.size(); ++i) {
        CarItem* card = m_CarItems[i].Get();
        card->InitData(sorted[i], true);
        if (engine::Toggle* t = card->toggle()) {
            t->SetGroup(m_ToggleGroup.Get());
            m_CardListeners.push_back(t->onValueChanged.AddListener([this, card](bool on) { OnToggleValueChanged(card, on); }));
        }
        if (engine::GameObject* mark = card->GetGameObject()->Find("Checkmark")) mark->SetActive(true);
        if (sorted[i] == m_RefitData->id) current = card;
    }
    // If the current id matches no listed car, no card is switched on, and Change then has nothing
    // to send.
    if (!current) co_return;
    // The scroll waits for the next frame; the Ref is tested again after that, because the card
    // may be gone by then.
    engine::Ref<CarItem> selected(current);
    // Switched on after the listeners are attached and with notification, so currentSelectedCarId
    // takes the current car's id through OnToggleValueChanged.
    if (engine::Toggle* t = current->toggle()) t->SetIsOn(true);
    co_await engine::NextFrameAsync();
    if (selected && m_ScrollView)
        UIExtensions::ScrollToCenter(m_ScrollView.Get(), selected->GetGameObject()->GetRectTransform(), true,
                                     UIExtensions::DEFAULT_TWEEN_DURATION);
}

// Cards follow the order of the car table. They get no value listener, so tapping one here leaves
// currentSelectedCarId alone.
void CarCollectionPanel::ShowCarsHandbook() {
    const ConfigList<CarConfig>& cars = CarRefitPage::carConfigs();
    ShowCards(cars.size());
    for (std::size_t i = 0; i < cars.size() && i < m_CarItems.size(); ++i) {
        const int carId = cars[i]->id;
        const bool owned = carId == 0 || (m_RefitData && std::find(m_RefitData->collection.begin(),
                                                                   m_RefitData->collection.end(), carId) != m_RefitData->collection.end());
        CarItem* card = m_CarItems[i].Get();
        card->InitData(carId, owned);
        if (engine::Toggle* t = card->toggle()) t->SetGroup(m_ToggleGroup.Get());
        if (engine::GameObject* mark = card->GetGameObject()->Find("Checkmark")) mark->SetActive(false);
    }
}

void CarCollectionPanel::OnHandbookClicked() {
    m_IsHandbook = !m_IsHandbook;
    if (m_HandbookLabel) m_HandbookLabel->SetText(StringExtensions::Translate(m_IsHandbook ? "隐藏图鉴" : "显示图鉴"));
    // The change button sits inside this group, so the current car cannot be changed from the
    // handbook.
    if (m_ButtonGroup) m_ButtonGroup->SetActive(!m_IsHandbook);
    if (m_IsHandbook) ShowCarsHandbook();
    else ShowUnlockedCars().Forget();
}

// When the group moves from one card to another, the card going off reports too; only the one
// going on sets the id.
void CarCollectionPanel::OnToggleValueChanged(CarItem* item, bool isOn) {
    if (isOn && item) CarRefitPage::currentSelectedCarId = item->id;
}

void CarCollectionPanel::RefreshSelectedCarItem() {
    for (const auto& card : m_CarItems)
        if (card && card->toggle() && card->toggle()->IsOn()) card->RefreshData(true);
}

engine::Task<void> CarCollectionPanel::Change() {
    CarItem* on = nullptr;
    for (const auto& card : m_CarItems)
        if (card && card->toggle() && card->toggle()->IsOn()) on = card.Get();
    if (!on || !m_RefitData) co_return;
    // The car is already in use: the panel closes without a server call.
    if (on->id == m_RefitData->id) {
        Hide();
        co_return;
    }
    GarageCarParams params;
    params.action = "changeCar";
    params.id = on->id;
    auto call = TcbUtil::CallFunctionAsync<std::string>("data", params, true, true);
    JsonResponse<std::string> response = co_await call;
    // A refused change leaves the local data as it was and the panel open for another choice.
    if (!response.succeed()) {
        HintMessagePanel::Error(StringExtensions::Translate(response.msg.value_or("")));
        co_return;
    }
    // Must come before Hide: OnHide copies this id into currentSelectedCarId, and with the old id
    // still stored the refit page would go back to the previous car.
    if (GameData::current) GameData::current->garageData.refitData.id = params.id;
    Hide();
    if (GaragePanel* garage = parentPanel()) {
        // Refreshed after the new id is stored, so that the garage and its refit page, if present,
        // can pick up the new car.
        garage->Refresh();
        if (auto* page = garage->GetPage<CarRefitPage>()) page->Refresh();
    }
}

// ---- the additions

void CarAdditionPanel::OnInit() {
    m_Additions.clear();
    // Walks the enumerators described for CarAddition, so a value added to the enumeration and its
    // description gets a row without a change here.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<CarAddition>>(
        [this](auto d) { m_Additions.push_back(d.value); });
    m_RowParent = GetGameObject()->Find("Window/Rows");
    if (!m_RowParent) return;
    for (CarAddition addition : m_Additions) {
        engine::GameObject* row = engine::GameObject::CreateUI("AdditionRow" + std::to_string(static_cast<int>(addition)),
                                                               m_RowParent.Get());
        // m_Rows still lacks this row, so its size is the row's index: the rows sit at 150, 90, 30
        // and so on, 60 apart.
        row->GetRectTransform()->SetAnchoredPosition({0, 150.0f - 60.0f * static_cast<float>(m_Rows.size())});
        m_Rows.emplace_back(row);
        m_RowLabels.emplace_back(MakeLabel("Label", row, ""));
    }
}

void CarAdditionPanel::OnShow() {
    for (std::size_t i = 0; i < m_Additions.size() && i < m_Rows.size(); ++i) {
        const int value = CarRefitPage::GetAdditionValue(m_Additions[i]);
        // A row whose value is zero is hidden but the others keep the places given in OnInit, so
        // it leaves a gap.
        if (m_Rows[i]) m_Rows[i]->SetActive(value != 0);
        if (value != 0 && m_RowLabels[i])
            m_RowLabels[i]->SetText(StringExtensions::TranslateFormat(EnumName(m_Additions[i]), value));
    }
}

}  // namespace game
