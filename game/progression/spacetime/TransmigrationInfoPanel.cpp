/*
 * Fills two views of the timeline level: one compares the current level with the next and offers
 * to travel, the other lists the current level's additions. Each class works in three steps: Build
 * makes the object tree, OnInit finds the labels in it by name, and OnShow writes the values. The
 * names in Build and OnInit must therefore agree, as a label that is not found is skipped without
 * an error.
 */
#include "game/progression/spacetime/TransmigrationInfoPanel.hpp"

#include <charconv>

#include "game/data/GameData.hpp"
#include "game/progression/battle_end/BattleEndScreen.hpp"
#include "game/progression/spacetime/TransmigrationPanel.hpp"
#include "game/progression/spacetime/TravelAnimationPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// Without game data the level counts as 0, so the panels still fill.
int CurrentTimelineLevel() { return GameData::current ? GameData::current->currentTimelineLevel() : 0; }

void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// A missing object and an object without a Text both give an empty Ref, which Write skips.
engine::Ref<engine::Text> TextAt(engine::GameObject* go, const char* path) {
    engine::GameObject* found = go->Find(path);
    return engine::Ref<engine::Text>(found ? found->GetComponent<engine::Text>() : nullptr);
}

}  // namespace

// The digits are the shortest that read back as the same float, independent of locale: 3 levels at
// 2.5 give +7.5%, 2 levels give +5%.
std::string TimelineAddition(int timelineLevel, float percentPerLevel) {
    const float value = static_cast<float>(timelineLevel) * percentPerLevel;
    char digits[32];
    // to_chars writes no terminating null, so the string is built up to the returned end. The
    // buffer has room for the shortest form of any float.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return "+" + std::string(digits, end) + "%";
}

void TransmigrationInfoPanel::OnInit() {
    engine::GameObject* go = GetGameObject();
    // A path names the row, then the label inside it, since every row has its own Current and
    // Preview.
    m_LevelCurrentLabel = TextAt(go, "Level/Current");
    m_LevelPreviewLabel = TextAt(go, "Level/Preview");
    m_GoldCurrentLabel = TextAt(go, "Gold/Current");
    m_GoldPreviewLabel = TextAt(go, "Gold/Preview");
    m_ExpCurrentLabel = TextAt(go, "Exp/Current");
    m_ExpPreviewLabel = TextAt(go, "Exp/Preview");
    m_STCCurrentLabel = TextAt(go, "STC/Current");
    m_STCPreviewLabel = TextAt(go, "STC/Preview");
    m_EnemyAttributeCurrentLabel = TextAt(go, "Enemy/Current");
    m_EnemyAttributePreviewLabel = TextAt(go, "Enemy/Preview");
    // Without the button the panel still shows its values and simply offers no travel.
    if (engine::GameObject* forward = go->Find("ForwardButton")) m_ForwardButton = forward->GetComponent<engine::Button>();
    if (m_ForwardButton)
        m_ForwardClick = m_ForwardButton->onClick.AddListener([this] {
            // The task is kept in a member; a further click puts a new one in its place.
            m_Travel = Travel();
            m_Travel.Forget();
        });
}

void TransmigrationInfoPanel::OnShow() {
    const int level = CurrentTimelineLevel();
    // The preview uses the same formula one level up: at 2.5 per level, level 4 shows +10% beside
    // +12.5%.
    const int next = level + 1;
    Write(m_LevelCurrentLabel, std::to_string(level));
    Write(m_LevelPreviewLabel, std::to_string(next));
    Write(m_GoldCurrentLabel, TimelineAddition(level, TransmigrationPanel::TRANSMIGRATION_GOLD_ADDITION));
    Write(m_GoldPreviewLabel, TimelineAddition(next, TransmigrationPanel::TRANSMIGRATION_GOLD_ADDITION));
    Write(m_ExpCurrentLabel, TimelineAddition(level, TransmigrationPanel::TRANSMIGRATION_EXP_ADDITION));
    Write(m_ExpPreviewLabel, TimelineAddition(next, TransmigrationPanel::TRANSMIGRATION_EXP_ADDITION));
    Write(m_STCCurrentLabel, TimelineAddition(level, TransmigrationPanel::TRANSMIGRATION_STC_ADDITION));
    Write(m_STCPreviewLabel, TimelineAddition(next, TransmigrationPanel::TRANSMIGRATION_STC_ADDITION));
    Write(m_EnemyAttributeCurrentLabel, TimelineAddition(level, TransmigrationPanel::TRANSMIGRATION_ENEMY_ADDITION));
    Write(m_EnemyAttributePreviewLabel, TimelineAddition(next, TransmigrationPanel::TRANSMIGRATION_ENEMY_ADDITION));
}

engine::Task<void> TransmigrationInfoPanel::Travel() {
    auto show = UIManager::ShowAsync<TravelAnimationPanel>(true);
    co_await show;
    // Runs only after the travel panel's show has been awaited, so this panel is not hidden before
    // then.
    Hide();
}

TransmigrationInfoPanel* TransmigrationInfoPanel::Build(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("TransmigrationInfoPanel", parent);
    go->GetRectTransform()->StretchToParent();
    MakeLabel("Title", go, StringExtensions::Translate("时间线预览"));
    float y = 250;
    // These names are the first path part in OnInit. The rows go from 250 down to -70 in steps of
    // 80.
    for (const char* row : {"Level", "Gold", "Exp", "STC", "Enemy"}) {
        engine::GameObject* line = engine::GameObject::CreateUI(row, go);
        PlaceAt(line->GetTransform(), 0, y);
        PlaceAt(MakeLabel("Current", line, ""), -150, 0);
        PlaceAt(MakeLabel("Preview", line, ""), 150, 0);
        y -= 80;
    }
    PlaceAt(MakeButton("ForwardButton", go, StringExtensions::Translate("穿越")), 0, -330);
    // Added last so that the tree is already complete for the lookups in OnInit.
    return go->AddComponent<TransmigrationInfoPanel>();
}

void TimelineInfoPanel::OnInit() {
    engine::GameObject* go = GetGameObject();
    // The labels are direct children here, so a plain name is enough.
    m_CurrentLevelLabel = TextAt(go, "CurrentLevelLabel");
    m_GoldAdditionLabel = TextAt(go, "GoldAdditionLabel");
    m_ExpAdditionLabel = TextAt(go, "ExpAdditionLabel");
    m_STCAdditionLabel = TextAt(go, "STCAdditionLabel");
    m_EnemyAdditionLabel = TextAt(go, "EnemyAdditionLabel");
}

// The level is read at each show; a change while the panel is open appears at the next one.
void TimelineInfoPanel::OnShow() {
    const int level = CurrentTimelineLevel();
    Write(m_CurrentLevelLabel, std::to_string(level));
    Write(m_GoldAdditionLabel, TimelineAddition(level, TransmigrationPanel::TRANSMIGRATION_GOLD_ADDITION));
    Write(m_ExpAdditionLabel, TimelineAddition(level, TransmigrationPanel::TRANSMIGRATION_EXP_ADDITION));
    Write(m_STCAdditionLabel, TimelineAddition(level, TransmigrationPanel::TRANSMIGRATION_STC_ADDITION));
    Write(m_EnemyAdditionLabel, TimelineAddition(level, TransmigrationPanel::TRANSMIGRATION_ENEMY_ADDITION));
}

TimelineInfoPanel* TimelineInfoPanel::Build(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("TimelineInfoPanel", parent);
    // The labels start empty and get no position here.
    for (const char* label :
         {"CurrentLevelLabel", "GoldAdditionLabel", "ExpAdditionLabel", "STCAdditionLabel", "EnemyAdditionLabel"})
        MakeLabel(label, go, "");
    return go->AddComponent<TimelineInfoPanel>();
}

}  // namespace game
