/*
 * Shows one building and carries out its level-up. Create makes the object tree and wires the
 * button, and SetData fills the labels and remembers the building and its price. LevelUp spends
 * against that remembered price, so SetData has to run before a click means anything. After a
 * successful reply LevelUp patches the shared RegimentPanel::regimentInfo and asks the buildings
 * panel to refresh, which brings the new values back through SetData.
 */
#include "game/regiment/RegimentBuildItem.hpp"

#include <algorithm>

#include <boost/describe/enum_to_string.hpp>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/regiment/RegimentBuildPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// The describe macro below exposes the members by name, so a new field has to be added to its list
// too.
struct RegimentBuildItemLevelUpParams {
    std::string command = "regiment";
    std::string operation = "levelUpBuild";
    int build = 0;
};
BOOST_DESCRIBE_STRUCT(RegimentBuildItemLevelUpParams, (), (command, operation, build))

engine::Text* RegimentBuildItemLabel(const char* name, engine::GameObject* parent, engine::Vector2 at) {
    engine::Text* label = MakeLabel(name, parent, "");
    label->GetRectTransform()->SetAnchoredPosition(at);
    return label;
}

// False as well while the player's own member record is not there.
bool RegimentBuildItemByChief() {
    return RegimentPanel::selfMemberInfo && RegimentPanel::selfMemberInfo->role == Proto::RegimentRole::ChiefCommander;
}

}  // namespace

RegimentBuildItem* RegimentBuildItem::Create(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({540, 140});
    engine::Text* nameLabel = RegimentBuildItemLabel("NameLabel", go, {-180, 40});
    engine::Text* levelLabel = RegimentBuildItemLabel("LevelLabel", go, {-40, 40});
    engine::Text* additionLabel = RegimentBuildItemLabel("AdditionDescLabel", go, {-180, 0});
    engine::Text* nextLabel = RegimentBuildItemLabel("NextAdditionLabel", go, {-180, -40});
    engine::Text* costLabel = RegimentBuildItemLabel("CostLabel", go, {120, 40});
    engine::Button* levelUp = MakeButton("LevelUpButton", go, Tr("升级"));
    levelUp->GetRectTransform()->SetAnchoredPosition({180, -30});
    // The component is added after its children exist, then handed pointers to them. Until those
    // assignments are done its fields are null, which is why the other methods test them.
    auto* item = go->AddComponent<RegimentBuildItem>();
    item->m_NameLabel = nameLabel;
    item->m_LevelLabel = levelLabel;
    item->m_AdditionDescLabel = additionLabel;
    item->m_NextAdditionLabel = nextLabel;
    item->m_CostLabel = costLabel;
    item->m_LevelUpButton = levelUp;
    // The lambda holds the bare item pointer, so the subscription is kept in the item itself.
    item->m_LevelUpClick = levelUp->onClick.AddListener([item] { item->LevelUp().Forget(); });
    // Called by hand now that the button is assigned: an earlier run would have found it null and
    // left the button's visibility undecided.
    item->OnEnable();
    return item;
}

// Role decides whether the button is visible; SetData separately decides whether it can be
// pressed.
void RegimentBuildItem::OnEnable() {
    if (m_LevelUpButton) m_LevelUpButton->GetGameObject()->SetActive(RegimentBuildItemByChief());
}

void RegimentBuildItem::SetData(RegimentBuild build, int level) {
    m_Build = build;
    m_Level = level;
    // The enumerator's own identifier is the translation key, and with "加成" appended it is the key
    // of the bonus text. Renaming an enumerator therefore changes both lookups.
    const std::string name = boost::describe::enum_to_string(build, "");
    if (m_NameLabel) m_NameLabel->SetText(Tr(name));
    const int max = RegimentPanel::GetBuildMaxLevel(build);
    if (m_LevelLabel) m_LevelLabel->SetText("Lv." + std::to_string(level));
    m_Cost = RegimentPanel::GetBuildLevelUpCost(build, level);
    const int current = RegimentPanel::GetBuildAddition(build);
    if (m_AdditionDescLabel) m_AdditionDescLabel->SetText(Tr(name + "加成") + " " + std::to_string(current));
    if (level < max) {
        if (m_LevelUpButton) m_LevelUpButton->SetInteractable(true);
        const int points = RegimentPanel::regimentInfo ? RegimentPanel::regimentInfo->activityPoint : 0;
        if (m_CostLabel) {
            m_CostLabel->SetText(std::to_string(m_Cost));
            // Having exactly the price is enough: 300 points against a cost of 300 keeps the
            // normal colour, 299 turns it red.
            m_CostLabel->SetColor(points < m_Cost ? COST_SHORT_COLOR : COST_ENOUGH_COLOR);
        }
        // The label shows the gain, not the next total: a bonus of 10 now and 15 at the next level
        // reads "+5".
        const int next = RegimentPanel::GetBuildAdditionByLevel(build, m_Level + 1) - current;
        if (m_NextAdditionLabel) m_NextAdditionLabel->SetText(Tr("下一级") + " +" + std::to_string(next));
    } else {
        if (m_LevelUpButton) m_LevelUpButton->SetInteractable(false);
        if (m_CostLabel) {
            m_CostLabel->SetText(Tr("已满级"));
            m_CostLabel->SetColor(MAX_LEVEL_COLOR);
        }
        if (m_NextAdditionLabel) m_NextAdditionLabel->SetText(Tr("下一级") + " +0");
    }
}

engine::Task<void> RegimentBuildItem::LevelUp() {
    const int points = RegimentPanel::regimentInfo ? RegimentPanel::regimentInfo->activityPoint : 0;
    if (!RegimentPanel::regimentInfo || points < m_Cost) {
        HintMessagePanel::Error(StringExtensions::TranslateAppend("战团活跃点", {"余额不足"}));
        co_return;
    }
    // Building and price are copied before the wait, because a refresh in the meantime may call
    // SetData and change the members. After the wait no member of the item is read.
    const RegimentBuild build = m_Build;
    const int cost = m_Cost;
    auto call = TcbUtil::CallFunctionAsync<JsonTree>(
        "data", RegimentBuildItemLevelUpParams{.build = static_cast<int>(build)}, true, true);
    JsonResponse<JsonTree> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    // Fetched again, since the shared record may have been replaced or dropped during the wait.
    // The local copy holds the reference while it is changed.
    if (std::shared_ptr<RegimentInfo> info = RegimentPanel::regimentInfo) {
        // The level rises by one from an effective minimum of 1: a stored 3 becomes 4, a stored 0
        // becomes 2, and so does a missing entry.
        auto it = info->buildLevelDict.find(build);
        // A building missing or stored as 0 is at level 1.
        if (it != info->buildLevelDict.end()) it->second = std::max(it->second, 1) + 1;
        else info->buildLevelDict[build] = 2;
        info->activityPoint -= cost;
    }
    if (RegimentPanel* hub = UIManager::FindPanel<RegimentPanel>()) {
        // Refreshing the whole panel, not just this item, matters because the points spent are
        // shared: other items may now be short and need the red price.
        if (RegimentBuildPanel* panel = hub->FindSubPanel<RegimentBuildPanel>()) panel->Refresh();
        // The hub's face shows the regiment's level too.
        hub->Refresh();
    }
}

}  // namespace game
