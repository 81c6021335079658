/*
 * Settles payment and refund when the panel is shown, then on confirm asks the backend for the
 * reset and mirrors a successful answer in the local data. OnShow leaves its two results in
 * m_CostBadge and m_RebateCount, and ResetAsync relies on both, so showing has to come before
 * confirming. Nothing local is charged, credited or cleared until the backend has agreed.
 */
#include "game/progression/STIResetPanel.hpp"

#include <string>

#include <boost/describe/class.hpp>

#include "engine/text/Format.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/spacetime/SpaceTimeIncrementManager.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {

struct ResetSTIParam {
    std::string command = "resetSTI";
};
BOOST_DESCRIBE_STRUCT(ResetSTIParam, (), (command))

constexpr engine::Color PRICE_RED{1, 0, 0, 1};

}  // namespace

// The cost at level i is the price of the step from i to i + 1, so a research at level 3 adds the
// prices at 0, 1 and 2, and one at level 0 adds nothing.
int STIResetPanel::RebateCount(const GameData& data) {
    int sum = 0;
    for (const auto& [type, level] : data.spaceTimeIncreaseLevelDict)
        for (int i = 0; i < level; ++i) sum += SpaceTimeIncrementManager::GetSpaceTimeIncreaseCost(type, i);
    return sum;
}

void STIResetPanel::OnInit() {
    if (m_BadgeCountLabel) m_BadgeCountLabel->SetText(std::to_string(BADGE_COST));
    if (m_ConfirmButton) m_ConfirmClick = m_ConfirmButton->onClick.AddListener([this] { OnConfirmButtonClick(); });
}

void STIResetPanel::OnShow() {
    const int held = DataBridge::GetWarehouseItemCountById(RESET_ITEM_ID);
    if (m_MaterialCountLabel) m_MaterialCountLabel->SetText(std::to_string(held));
    m_CostBadge = held < 1;
    if (m_MaterialObject) m_MaterialObject->SetActive(!m_CostBadge);
    if (m_BadgeObject) m_BadgeObject->SetActive(m_CostBadge);
    if (m_CostBadge && m_BadgeCountLabel)
        m_BadgeCountLabel->SetColor(DataBridge::snowFoxBadge.Value() < BADGE_COST ? PRICE_RED : engine::Color::White());
    m_RebateCount = GameData::current ? RebateCount(*GameData::current) : 0;
    if (m_RebateCountLabel) m_RebateCountLabel->SetText(engine::text::Format("×{0}", m_RebateCount));
}

void STIResetPanel::OnConfirmButtonClick() { ResetAsync().Forget(); }

engine::Task<void> STIResetPanel::ResetAsync() {
    if (m_CostBadge && !DataBridge::CheckSnowFoxBadge(BADGE_COST)) co_return;
    // Ends before the battle is quit or the backend is asked, so an empty reset costs nothing.
    if (m_RebateCount < 1) {
        HintMessagePanel::Show(StringExtensions::Translate("当前已是初始状态"), HintLevel::Info);
        co_return;
    }
    if (BattleExecuter* battle = BattleExecuter::FindBattleExecuter(BattleFieldType::主战场)) battle->Quit();
    auto call = TcbUtil::CallFunctionAsync<int>("data", ResetSTIParam{});
    JsonResponse<int> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    if (m_CostBadge) DataBridge::UseSnowFoxBadge(BADGE_COST);
    else DataBridge::RemoveItem(RESET_ITEM_ID, 1);
    HintMessagePanel::Show(StringExtensions::Translate("重置成功"), HintLevel::Info);
    // The credit is the backend's figure; m_RebateCount only feeds the label and the check above.
    DataBridge::AddSpaceTimeCrystal(reply.data);
    if (GameData::current) GameData::current->spaceTimeIncreaseLevelDict.clear();
    if (SpaceTimeInstitutePanel* institute = parentPanel()) institute->Refresh();
    // Until the next OnShow counts again, a further confirm gets no further than the check for an
    // empty reset.
    m_RebateCount = 0;
    Hide();
}

}  // namespace game
