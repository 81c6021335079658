/*
 * Fetches the rewards of a level's first pass and shows them in a bubble that stays on the chapter
 * point. Show hides the bubble, remembers the point, awaits the server's answer, sorts it into
 * cells and shows the bubble again. LateUpdate copies the remembered point's position to the
 * bubble, independently of the request. One flag keeps requests from overlapping.
 */
#include "game/progression/hub/FirstPassRewardDisplay.hpp"

#include <boost/describe/class.hpp>

#include "engine/core/Transform.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/BattleRewardItem.hpp"
#include "game/progression/hub/ChapterPoint.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
// Show names only chapter and level; command and scene go out with these defaults.
struct FirstPassPreviewRequest {
    std::string command = "calculateRewards";
    int chapter = 0;
    int level = 0;
    int scene = static_cast<int>(BattleRewardScene::Boss战);
};
BOOST_DESCRIBE_STRUCT(FirstPassPreviewRequest, (), (command, chapter, level, scene))

std::optional<BattleReward> FirstOf(const std::vector<BattleReward>& rewards, BattleRewardType type, bool positive) {
    // The first entry of the type decides. With `positive` a count of 0 gives none, so 0 crystals
    // hide their cell while 0 gold still shows.
    for (const BattleReward& r : rewards)
        if (r.rewardType == type) return positive && r.count == 0 ? std::nullopt : std::optional<BattleReward>(r);
    return std::nullopt;
}
}  // namespace

std::array<std::optional<BattleReward>, 3> FirstPassRewardDisplay::CellRewards(const std::vector<BattleReward>& rewards) {
    return {FirstOf(rewards, BattleRewardType::金币, false), FirstOf(rewards, BattleRewardType::训练书, false),
            FirstOf(rewards, BattleRewardType::未净化的时空结晶, true)};
}

void FirstPassRewardDisplay::SetCell(BattleRewardItem* cell, const std::optional<BattleReward>& reward) {
    if (!cell) return;
    cell->GetGameObject()->SetActive(reward.has_value());
    if (reward) cell->SetReward(*reward);
}

engine::Task<void> FirstPassRewardDisplay::Show(ChapterPoint* chapterPoint) {
    if (m_IsFetching || !chapterPoint) co_return;
    m_IsFetching = true;
    // The display can be destroyed during the await; this reference then reads as null and nothing
    // below touches a dead object.
    engine::Ref<FirstPassRewardDisplay> self(this);
    Hide();
    m_CurrentChapterPointTransform = chapterPoint->GetGameObject()->GetTransform();
    auto call = TcbUtil::CallFunctionAsync<std::vector<BattleReward>>(
        "battle", FirstPassPreviewRequest{.chapter = chapterPoint->chapter(), .level = chapterPoint->level()});
    auto reply = co_await call;
    if (!self) co_return;
    if (reply.succeed()) {
        const auto cells = CellRewards(reply.data);
        for (std::size_t i = 0; i < cells.size(); ++i) SetCell(m_RewardItems[i], cells[i]);
        const bool bt = GlobalDefine::isBTServer;
        if (m_RandomEquipmentInfoItem) m_RandomEquipmentInfoItem->SetActive(!bt);
        // Cell 3 does not come from the reply: it holds this fixed item on a BT server and is
        // hidden otherwise.
        BattleReward item;
        item.rewardType = BattleRewardType::装备材料;
        item.itemId = BT_ITEM_ID;
        item.count = BT_ITEM_COUNT;
        SetCell(m_RewardItems[3], bt ? std::optional<BattleReward>(item) : std::nullopt);
    } else {
        HintMessagePanel::Show(StringExtensions::Translate("首通奖励加载失败"), HintLevel::Error);
    }
    GetGameObject()->SetActive(true);
    m_IsFetching = false;
}

void FirstPassRewardDisplay::Hide() { GetGameObject()->SetActive(false); }

void FirstPassRewardDisplay::LateUpdate() {
    if (engine::Transform* point = m_CurrentChapterPointTransform.Get())
        GetGameObject()->GetTransform()->SetPosition(point->Position());
}

}  // namespace game
