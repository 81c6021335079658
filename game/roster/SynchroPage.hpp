// The synchro tab of the member panel: one shared level for every member placed in a synchro slot,
// raised one step, ten steps or repeatedly while the button is held (each step costs six member
// level-ups of gold and training books), the slot grid in whole rows, and the unlocking of further
// slots for space-time crystals. A held press raises the level on the device and uploads once when
// it ends; should that upload fail, the press is undone.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/data/CharacterData.hpp"
#include "game/roster/SynchroCapacityConfig.hpp"
#include "game/ui/UIPageBase.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class LongPressedEventTrigger;
class MemberGridView;
struct GameData;

class SynchroPage : public UIPageBase {
public:
    using List = std::vector<std::shared_ptr<CharacterData>>;
    static constexpr int STEP_LEVEL_UPS = 6;  // member level-ups one synchro step costs
    static constexpr int TEN_STEPS = 10;
    static constexpr int MIN_ROWS = 3;
    static constexpr float LEVEL_UP_REPEAT_SECONDS = 0.1f;  // unscaled time

    // The member sits in a synchro slot.
    static bool CheckMemberSynchro(const std::string& uuid);
    // The slot table, loaded on first use and kept.
    static const std::vector<std::shared_ptr<SynchroCapacityConfig>>& synchroReleaseConfigs();
    // The unlock step after `capacity` usable slots; null when every slot is unlocked.
    static std::shared_ptr<SynchroCapacityConfig> NextStep(int capacity);
    // Gold and books of the steps from `level` up to `newLevel` (six member level-ups each).
    static std::pair<BigInteger, BigInteger> StepsCost(int level, int newLevel);
    // Grid entries for `capacity` usable slots: whole rows of `perRow`, at least three rows and at
    // least one entry beyond the usable ones.
    static int EntryCount(int capacity, int perRow);

    void RefreshPanel();
    void RefreshLevelUpInfo();
    // Rebuilds the slot grid from the game state; the entry index is the slot index.
    void RefreshMembers();
    void LevelUp();
    void LevelUpTen();
    void OnLevelUpButtonLongPressed();
    // One local step of a held press; false (with a hint) at the top level or short of materials.
    bool LongPressLevelUp();
    // Ends a held press: uploads the level it reached.
    void OnLevelUpButtonLongPressCanceled();
    void OnUnlockButton();
    void UnlockSlot();
    // Every synchronised member takes the synchro level; the member list is rebuilt.
    void LevelupSynchroMembers();

    const List& synchroMembers() const { return m_SynchroMembers; }
    bool isRepeating() const { return m_Press.has_value(); }

    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::Text> m_GoldLabel;
    engine::Ref<engine::Text> m_ExpLabel;
    engine::Ref<engine::Text> m_LevelUpBtnLabel;
    engine::Ref<engine::Text> m_LevelUpTenLabel;
    engine::Ref<engine::Text> m_UnlockCostLabel;
    engine::Ref<engine::Button> m_LevelUpButton;
    engine::Ref<engine::Button> m_LevelUpTenButton;
    engine::Ref<engine::Button> m_UnlockButton;
    engine::Ref<MemberGridView> m_MemberGridView;

protected:
    void OnInit() override;
    void OnShow() override;
    // A press still held ends with the page: its level is uploaded.
    void OnHide() override;

private:
    // What a held press has done on the device so far, to report or undo when it ends.
    struct HeldPress {
        int startLevel = 0;
        BigInteger gold = 0;
        BigInteger books = 0;
    };

    // Refuses with a hint, or sends the raise to `newLevel` and pays on success.
    void RaiseTo(int newLevel);
    engine::Task<void> LevelUpAsync(int newLevel, BigInteger gold, BigInteger books);
    engine::Task<void> UploadHeldPressAsync(HeldPress press);
    engine::Task<void> UnlockAsync(SynchroCapacityConfig step);

    std::shared_ptr<GameData> m_GameData;
    engine::Disposable m_LevelUpAction;
    std::optional<HeldPress> m_Press;
    List m_SynchroMembers;
    engine::Ref<LongPressedEventTrigger> m_LongPressedTrigger;
    std::vector<engine::Subscription> m_Listeners;
};

// Puts the member panel's list, the synchro page and the archive under tabs ("队员", "同步", "档案") in
// `window`; returns the member list's page, where the member grid goes.
engine::GameObject* MakeMemberPanelPages(engine::GameObject* window);

}  // namespace game
