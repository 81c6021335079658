/*
 * Keeps the player's bounty record in step with the backend and derives elite teams and boss waves
 * from it. A fetched or refreshed deal goes through SetEliteBountyData, which copies it into the
 * game data and drops both caches; the next reader rebuilds them from the config tables. Tracking,
 * cancelling and finishing change only progress fields, so the caches, keyed by bounty position,
 * stay valid. The panel's instance part lays out the items and refreshes them from that same
 * record.
 */
#include "game/modes/elite_bounty/EliteBountyPanel.hpp"

#include <algorithm>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/equipment/EquipmentSuitSmeltWindow.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/modes/elite_bounty/EliteBountyItem.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/BattleEntrancePanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

struct EliteBountyRequest {
    std::string command = "eliteBounty";
    // Has no default, so each caller names the operation and leaves the command as it is.
    std::string operation;
};
BOOST_DESCRIBE_STRUCT(EliteBountyRequest, (), (command, operation))

struct EliteBountyTrackRequest {
    std::string command = "eliteBounty";
    std::string operation = "trackBounty";
    int trackedIndex = -1;
};
BOOST_DESCRIBE_STRUCT(EliteBountyTrackRequest, (), (command, operation, trackedIndex))

constexpr int BOSS_LEVEL = 300;
constexpr int BOSS_SLOT = 4;  // position5
constexpr int EXCLUSIVE_LEVEL = 10;
constexpr int EXCLUSIVE_RARITY = 5;
constexpr int EXCLUSIVE_RANK = 5;

const engine::ResetHook s_EliteBountyReset{"EliteBountyPanel", &EliteBountyPanel::Reset};

// Null while no game data is loaded. Coroutines ask again after an await instead of reusing the
// earlier pointer, since the current game data may have changed meanwhile.
EliteBountyData* PlayerRecord() { return GameData::current ? &GameData::current->eliteBountyData : nullptr; }

void ShowError(const SimpleResponse& reply) {
    HintMessagePanel::Show(StringExtensions::Translate(reply.msg.value_or("")), HintLevel::Error);
}

template <class List>
void CopyList(std::vector<int>& into, const List& from) {
    into.clear();
    into.insert(into.end(), from.begin(), from.end());
}

}  // namespace

// ---- tables and caches

const ConfigList<EliteMonsterConfig>& EliteBountyPanel::eliteConfigs() {
    return ConfigLoader::Shared<EliteMonsterConfig>();
}

const ConfigList<EliteBountySpawnConfig>& EliteBountyPanel::spawnConfigs() {
    return ConfigLoader::Shared<EliteBountySpawnConfig>();
}

// Linear search by the row's own index field, not by its place in the list. The first match wins
// and an unknown index gives null; the list keeps ownership of the row.
EliteBountySpawnConfig* EliteBountyPanel::FindSpawnConfig(int index) {
    for (const auto& row : spawnConfigs())
        if (row->index == index) return row.get();
    return nullptr;
}

void EliteBountyPanel::SetEliteBountyData(const EliteBountyData& data) {
    // The player's own record may be passed in just to drop the caches. Copying it onto itself
    // would empty the lists, because CopyList clears the destination before it reads the source.
    if (EliteBountyData* own = PlayerRecord(); own && own != &data) {
        CopyList(own->eliteSpawnIndexs, data.eliteSpawnIndexs);
        CopyList(own->bossIds, data.bossIds);
        CopyList(own->completedIndexs, data.completedIndexs);
        own->trackedIndex = data.trackedIndex;
        own->entrancePosition = data.entrancePosition;
        own->weeklyRewardCount = data.weeklyRewardCount;
    }
    // This destroys the maps, so a reference taken earlier from eliteTeamDict or
    // bossSpawnConfigDict must not be used past this call. Teams and waves held by shared_ptr live
    // on.
    m_EliteTeamDict.reset();
    m_BossSpawnConfigDict.reset();
}

const std::map<int, std::shared_ptr<CharacterTeam>>& EliteBountyPanel::eliteTeamDict() {
    if (m_EliteTeamDict) return *m_EliteTeamDict;
    // Filled in before the record is checked, so without game data an empty map is cached until
    // the next reset.
    m_EliteTeamDict.emplace();
    const EliteBountyData* data = PlayerRecord();
    if (!data) return *m_EliteTeamDict;
    for (std::size_t i = 0; i < data->eliteSpawnIndexs.size(); ++i) {
        // Each position gets a team even when its spawn row is unknown; that team simply has no
        // elites placed in it.
        auto team = std::make_shared<CharacterTeam>();
        if (const EliteBountySpawnConfig* row = FindSpawnConfig(data->eliteSpawnIndexs[i])) {
            for (int slot = 0; slot < GameDefine::MAX_BATTLE_UNIT_COUNT; ++slot) {
                // Slot 2 reads position3. Slots beyond the six positions read as nullopt and are
                // skipped, and a key that matches no elite row leaves its slot untouched.
                const std::optional<std::string> key = row->eliteSpawnConfig[slot];
                if (!key) continue;
                for (const auto& elite : eliteConfigs())
                    if (elite->index == *key) {
                        (*team)[static_cast<std::size_t>(slot)] = GenerateEliteData(*elite);
                        break;
                    }
            }
        }
        (*m_EliteTeamDict)[static_cast<int>(i)] = std::move(team);
    }
    return *m_EliteTeamDict;
}

MonsterSpawnConfig EliteBountyPanel::BossSpawnConfig(int bossId, int difficulty) {
    MonsterSpawnConfig wave;
    wave.level = BOSS_LEVEL;
    // For difficulties 1 to 4 the rate is difficulty + 1 and the rarity three times the rate:
    // difficulty 3 gives 4 and 12. Anything else, including the 0 used for a missing row, gets the
    // values of difficulty 1.
    switch (difficulty) {
        case 2: wave.attrRate = 3, wave.rarity = 9; break;
        case 3: wave.attrRate = 4, wave.rarity = 12; break;
        case 4: wave.attrRate = 5, wave.rarity = 15; break;
        default: wave.attrRate = 2, wave.rarity = 6; break;
    }
    // The slot is written through a named member, so changing BOSS_SLOT must stop the build until
    // that member is changed too.
    static_assert(BOSS_SLOT == 4);
    wave.position5 = bossId;
    return wave;
}

const std::map<int, std::shared_ptr<MonsterSpawnConfig>>& EliteBountyPanel::bossSpawnConfigDict() {
    if (m_BossSpawnConfigDict) return *m_BossSpawnConfigDict;
    m_BossSpawnConfigDict.emplace();
    const EliteBountyData* data = PlayerRecord();
    if (!data) return *m_BossSpawnConfigDict;
    for (std::size_t i = 0; i < data->bossIds.size(); ++i) {
        // The two lists are matched by position. A boss without a spawn index, or whose row is
        // unknown, still gets a wave, at difficulty 0.
        const EliteBountySpawnConfig* row =
            i < data->eliteSpawnIndexs.size() ? FindSpawnConfig(data->eliteSpawnIndexs[i]) : nullptr;
        (*m_BossSpawnConfigDict)[static_cast<int>(i)] =
            std::make_shared<MonsterSpawnConfig>(BossSpawnConfig(data->bossIds[i], row ? row->difficulty : 0));
    }
    return *m_BossSpawnConfigDict;
}

// Null when nothing is tracked or the tracked position has no team. The returned pointer shares
// ownership, so the team outlives a cache reset during a battle.
std::shared_ptr<CharacterTeam> EliteBountyPanel::trackedElites() {
    const EliteBountyData* data = PlayerRecord();
    if (!data || data->trackedIndex == -1) return nullptr;
    const auto& dict = eliteTeamDict();
    auto it = dict.find(data->trackedIndex);
    return it == dict.end() ? nullptr : it->second;
}

std::shared_ptr<MonsterSpawnConfig> EliteBountyPanel::trackedBossSpawnConfig() {
    const EliteBountyData* data = PlayerRecord();
    if (!data || data->trackedIndex == -1) return nullptr;
    const auto& dict = bossSpawnConfigDict();
    auto it = dict.find(data->trackedIndex);
    return it == dict.end() ? nullptr : it->second;
}

std::shared_ptr<CharacterData> EliteBountyPanel::GenerateEliteData(const EliteMonsterConfig& config) {
    std::shared_ptr<CharacterConfig> row = CharacterFactory::FindCharacterConfig(config.characterId);
    auto member = row ? std::make_shared<CharacterData>(row) : std::make_shared<CharacterData>();
    // Without a character row the member is default-built, so the id is set by hand; the exclusive
    // gear lookup below compares against it.
    if (!row) member->id = config.characterId;
    member->level = config.level;
    member->rarity = config.rarity;
    const std::size_t plain = member->equipments.size() - 1;  // the last slot is the exclusive one
    for (std::size_t slot = 0; slot < plain && slot < config.equipmentIds.size(); ++slot) {
        std::shared_ptr<ItemDataBase> item = ConfigLoader::FindItemConfig(config.equipmentIds[slot]);
        const auto* equipment = dynamic_cast<const EquipmentDataBase*>(item.get());
        // Works on a clone because the item row is shared by everyone who looks it up. An unknown
        // id, or an item that is no equipment, leaves the slot as it was.
        std::shared_ptr<EquipmentDataBase> piece = equipment ? CloneEquipment(*equipment) : nullptr;
        if (!piece) continue;
        piece->SetLevel(config.equipmentLevel);
        piece->rarity = config.equipmentRarity;
        // Only pieces that belong to a suit take the configured rank; others keep the rank they
        // were cloned with.
        if (DataBridge::FindEquipmentSuitConfig(piece->id)) piece->rank = config.equipmentRank;
        // Called once level, rarity and rank are set, as for the exclusive gear below; keep that
        // order.
        piece->LoadBaseAttribute();
        member->equipments[slot] = std::move(piece);
    }
    if (config.exclusiveEquiped) {
        for (const auto& gear : ConfigLoader::exclusiveConfigs()) {
            // The first exclusive gear made for this character is used, with the fixed level 10,
            // rarity 5 and rank 5 and not the config's equipment values. A character without one
            // keeps the slot as it was.
            if (gear->characterId != member->id) continue;
            std::shared_ptr<ExclusiveData> copy = gear->Clone();
            copy->SetLevel(EXCLUSIVE_LEVEL);
            copy->rarity = EXCLUSIVE_RARITY;
            copy->rank = EXCLUSIVE_RANK;
            copy->LoadBaseAttribute();
            member->equipments[plain] = std::move(copy);
            break;
        }
    }
    member->monsterExtraAttribute = config.attributeAddition.value_or(UnitAttribute{});
    return member;
}

// ---- cloud calls

engine::Task<void> EliteBountyPanel::FetchDataAsync() {
    // A failed reply shows its message and leaves the record and caches as they were.
    auto call = TcbUtil::CallFunctionAsync<EliteBountyData>("battle", EliteBountyRequest{.operation = "fetchData"});
    auto reply = co_await call;
    if (!reply.succeed()) {
        ShowError(reply);
        co_return;
    }
    SetEliteBountyData(reply.data);
}

engine::Task<void> EliteBountyPanel::RefreshBountyAsync() {
    // The badges are checked before the call but spent only after it succeeds, so a failed refresh
    // costs nothing.
    if (!DataBridge::CheckSnowFoxBadge(REFRESH_COST)) co_return;
    auto call = TcbUtil::CallFunctionAsync<EliteBountyData>("battle", EliteBountyRequest{.operation = "refreshBounty"});
    auto reply = co_await call;
    if (!reply.succeed()) {
        ShowError(reply);
        co_return;
    }
    DataBridge::UseSnowFoxBadge(REFRESH_COST);
    SetEliteBountyData(reply.data);
}

engine::Task<void> EliteBountyPanel::TrackBountyAsync(int position) {
    EliteBountyData* data = PlayerRecord();
    if (!data) co_return;
    // One bounty at a time: the current one must be cancelled or finished before another is
    // tracked, and this is checked before the backend is asked.
    if (data->trackedIndex != -1) {
        HintMessagePanel::Show(StringExtensions::Translate("已存在追踪的悬赏目标"), HintLevel::Error);
        co_return;
    }
    auto call = TcbUtil::CallFunctionAsync<int>("battle", EliteBountyTrackRequest{.trackedIndex = position});
    auto reply = co_await call;
    if (!reply.succeed()) {
        ShowError(reply);
        co_return;
    }
    // The backend answers with the chapter point chosen for the entrance. Both fields are set
    // together, as CancelTrackAsync and FinishBattle clear them together.
    if ((data = PlayerRecord())) {
        data->trackedIndex = position;
        data->entrancePosition = reply.data;
    }
}

engine::Task<void> EliteBountyPanel::CancelTrackAsync() {
    EliteBountyData* data = PlayerRecord();
    if (!data) co_return;
    if (data->trackedIndex == -1) {
        HintMessagePanel::Show(StringExtensions::Translate("追踪的悬赏目标不存在"), HintLevel::Error);
        co_return;
    }
    auto call = TcbUtil::CallFunctionAsync<std::string>("battle", EliteBountyRequest{.operation = "cancelTrack"});
    auto reply = co_await call;
    if (!reply.succeed()) {
        ShowError(reply);
        co_return;
    }
    if ((data = PlayerRecord())) data->trackedIndex = data->entrancePosition = -1;
}

engine::Task<std::optional<RewardResponse>> EliteBountyPanel::FinishBattle() {
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>("battle", EliteBountyRequest{.operation = "finishBattle"});
    auto reply = co_await call;
    if (!reply.succeed()) {
        ShowError(reply);
        co_return std::nullopt;
    }
    if (EliteBountyData* data = PlayerRecord()) {
        // The position must be recorded before trackedIndex is cleared below. With position 2
        // tracked, 2 joins completedIndexs and the index then becomes -1. The weekly count rises
        // in either case.
        if (data->trackedIndex != -1) data->completedIndexs.push_back(data->trackedIndex);
        data->weeklyRewardCount += 1;
        data->trackedIndex = data->entrancePosition = -1;
    }
    co_return std::move(reply.data);
}

// Also replaces the attribute overrides with a fresh object; the caches rebuild from whatever
// record is current at the next read.
void EliteBountyPanel::Reset() {
    attributeOverrideData = std::make_shared<AttributeOverrideData>();
    m_EliteTeamDict.reset();
    m_BossSpawnConfigDict.reset();
}

// ---- the list

void EliteBountyPanel::OnInit() {
    m_Data = PlayerRecord();
    if (m_RefreshButton) m_RefreshClick = m_RefreshButton->onClick.AddListener([this] { OnRefreshButton().Forget(); });
    const int count = m_Data ? static_cast<int>(m_Data->eliteSpawnIndexs.size()) : 0;
    // The items are created once, so their number stays that of the deal present at this moment;
    // later refreshes only refill them.
    for (int i = 0; m_ItemRoot && i < count; ++i) m_Items.push_back(EliteBountyItem::Create(m_ItemRoot));
    constexpr float ITEM_SPACING = 320;
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        // Centres the row: three items get offsets -1, 0 and 1, so x = -320, 0 and 320; four start
        // at -1.5, so x = -480. With no items the loop body never runs, so size() - 1 cannot wrap.
        const float offset = static_cast<float>(i) - static_cast<float>(m_Items.size() - 1) / 2;
        m_Items[i]->GetGameObject()->GetRectTransform()->SetAnchoredPosition({ITEM_SPACING * offset, -30});
        m_Items[i]->SetPosition(static_cast<int>(i));
    }
}

void EliteBountyPanel::OnShow() { RefreshPanel(); }

void EliteBountyPanel::RefreshPanel() {
    // FinishBattle keeps counting wins past the limit, so the shown number is capped here. The
    // "/3" in the text is literal and does not follow WEEKLY_REWARD_LIMIT.
    const int count = m_Data ? std::min(m_Data->weeklyRewardCount, WEEKLY_REWARD_LIMIT) : 0;
    if (m_WeeklyCountLabel)
        m_WeeklyCountLabel->SetText(engine::text::Format("{0}：{1}/3", StringExtensions::Translate("本周奖励获得次数"), count));
    for (EliteBountyItem* item : m_Items) item->RefreshItem().Forget();
}

engine::Task<void> EliteBountyPanel::OnRefreshButton() {
    engine::Ref<EliteBountyPanel> self(this);
    auto refresh = RefreshBountyAsync();
    co_await refresh;
    // The panel can be destroyed while the call runs. If it still exists it is redrawn even after
    // a failed refresh, and the map entrance is updated because a new deal may change the tracked
    // bounty.
    if (!self) co_return;
    RefreshPanel();
    if (auto* entrance = UIManager::FindPanel<BattleEntrancePanel>()) entrance->UpdateEliteEntrancePosition();
}

}  // namespace game
