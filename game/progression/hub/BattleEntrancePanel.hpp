// The battle tab of the main view: the chapter map of the current chapter with its level points, the
// idle-time treasure, the start button of the main battle, auto propulsion, the member figures, the
// elite-bounty entrance and the first-pass preview of a point.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/data/DataBridge.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace engine {
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

class AutoPropulsionDisplay;
class ChapterPoint;
class CharacterAnimator;
class EliteBountyArrowDisplay;
class EliteBountyEntrance;
class FirstPassRewardDisplay;
struct CharacterData;

class BattleEntrancePanel : public UIPanelBase {
public:
    // The shader floats of the treasure box's material.
    struct TreasureBoxMaterial {
        std::map<std::string, float> floats;
        float GetFloat(const std::string& name) const;
        void SetFloat(const std::string& name, float value) { floats[name] = value; }
    };

    // Fire and forget: loads the chapter map of the stored chapter, or re-enables the loaded one.
    void LoadChapterMap(bool refreshChapterPoint);
    engine::Task<void> LoadChapterMapAsync(bool refreshChapterPoint);
    // Places the elite-bounty entrance on the chapter map; hidden when none is tracked.
    void UpdateEliteEntrancePosition();
    // The entrance window, hidden while a battle covers the page (content).
    engine::Ref<engine::GameObject> window;
    void SetWindowActive(bool active) {
        m_WindowActive = active;
        if (window) window->SetActive(active);
    }
    bool windowActive() const { return m_WindowActive; }

    // Once the player has travelled: the running-advance panel while an advance runs, else the
    // entrance display; neither before the first travel. Nothing while the page is not loaded.
    static void RefreshPropulsion();
    // Shows the boost choice of a running advance with its two fuels.
    static void ShowPropulsionBoost(int primaryFuelId, int advancedFuelId);
    // Shows the team panel of the advance.
    static void ShowPropulsionTeam();

    // The start button: refused while an advance runs, else the team panel of the main field, whose
    // battle goes on this panel's stage and fits its window.
    engine::Task<void> OnStartBattleButtonClick();
    // The team set-up of the elite bounty; asks first once the week's rewarded wins are used.
    engine::Task<void> SetEliteBountyTeam();
    // A second touch on the previewed point closes the preview.
    void ShowFirstPassRewardDisplay(ChapterPoint* point);
    void HideFirstPassRewardDisplay();
    ChapterPoint* currentChapterPoint() const { return m_CurrentChapterPoint.Get(); }

    int treasureAnimationLevel() const { return m_TreasureAnimationLevel; }
    void SetTreasureAnimationLevel(int level);
    const TreasureBoxMaterial& treasureBoxMaterial() const { return m_TreasureBoxMaterial; }
    engine::GameObject* currentChapterObject() const { return m_CurrentChapterObject.Get(); }
    const std::vector<std::shared_ptr<CharacterData>>& characterDatas() const { return m_CharacterDatas; }

    // Pure rules of the page.
    // The map's address: "Chapter01" for index 1, else "Chapter{0:00}" of the index (10 for 0).
    static std::string ChapterMapAddress(int chapter);
    static int ChapterMapIndex(int chapter);
    static int TreasureLevel(int offlineSeconds);
    static float TreasureSpeed(int level);
    // "{0:00}{1}{2:00}{3}{4:00}{5}" of whole hours, "时", minutes, "分", seconds, "秒".
    static std::string ExploreTime(int offlineSeconds);
    // The display slots from the main team's members in slot order; with two or more left empty they
    // take default members from `pickDefault`, with one left empty it keeps what it showed.
    static std::vector<std::shared_ptr<CharacterData>> DisplayMembers(
        const DataBridge::Team& team, const std::vector<std::shared_ptr<CharacterData>>& previous,
        const std::function<std::shared_ptr<CharacterData>()>& pickDefault);

    static constexpr const char* INIT_CHAPTER_NAME = "Chapter01";

    engine::GameObject* m_TimeObject = nullptr;
    engine::GameObject* m_EliteBountyButton = nullptr;
    engine::SkeletonGraphic* m_TreasureBoxSkeletonGraphic = nullptr;
    engine::Transform* m_AnimatorRoot = nullptr;
    engine::Text* m_ChapterNameLabel = nullptr;
    engine::Text* m_TimelineLevelLabel = nullptr;
    engine::Text* m_ExploreTimeLabel = nullptr;
    engine::GameObject* m_ChapterContainer = nullptr;
    EliteBountyEntrance* m_Entrance = nullptr;
    EliteBountyArrowDisplay* m_ArrowDisplay = nullptr;
    FirstPassRewardDisplay* m_FirstPassRewardDisplay = nullptr;

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    void FindParts();
    void RefreshChapterText();
    engine::Task<void> ShowTeamAsync(BattleFieldType field);
    engine::Task<void> RefreshFiguresAsync(DataBridge::Team team);

    bool m_WindowActive = true;
    engine::Subscription m_StartBattleListener, m_HarvestListener, m_LevelChanged, m_EliteListener, m_GuideListener;
    engine::Subscription m_FastExploreListener;  // shows the fast exploration beside the harvest
    engine::Disposable m_OfflineSubscription, m_RefreshAction, m_TeamSubscription;
    bool m_IsSubscribed = false;
    std::vector<CharacterAnimator*> m_CharacterAnimators;
    std::vector<std::shared_ptr<CharacterData>> m_CharacterDatas;
    engine::Ref<engine::GameObject> m_InitChapterObject, m_CurrentChapterObject;
    engine::GameObject* m_CurrentChapterInstance = nullptr;  // a loaded map, released when replaced
    int m_PreviousChapterResIndex = -1;
    int m_LoadGeneration = 0;  // the latest map load; an older one gives back its map
    int m_TreasureAnimationLevel = -1;
    TreasureBoxMaterial m_TreasureBoxMaterial;
    engine::Ref<ChapterPoint> m_CurrentChapterPoint;
    std::vector<ChapterPoint*> m_ChapterPoints;
};

}  // namespace game
