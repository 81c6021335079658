// One slot of the synchro grid: locked (beyond the usable slots), free (a button adds a member),
// occupied (a tap takes the member out) or cooling after its member left (a countdown; a tap offers
// to clear it for snow-fox badges). Placing a member sets its level to the synchro level, taking it
// out sets it back to 1. The member is drawn by the cell's detail item.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/data/CharacterData.hpp"
#include "game/roster/MemberCellBase.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

struct GameData;

class SynchroMemberCell : public MemberCellBase {
public:
    static constexpr int REFRESH_COST = 10;  // snow-fox badges per started hour of cooldown left

    // Badges to clear a cooldown of `remaining`: started hours (single precision) times REFRESH_COST.
    static int ClearCost(std::chrono::system_clock::duration remaining);
    // Translated "冷却中", then hours, minutes and seconds of `remaining` on the next line.
    static std::string CooldownText(std::chrono::system_clock::duration remaining);

    void Initialize() override;
    // The grid binds the cell to its slot's member, or to none, and the slot is drawn.
    void SetData(std::shared_ptr<CharacterData> member) override;
    // The slot index: the cell's index in its grid.
    int Index() const;
    void SelectStartMember();
    void StartSynchro(std::shared_ptr<CharacterData> charData);
    void FinishSynchro();
    void OnCooldownButton();
    void ClearCooldown();
    // Redraws the member list and the synchro grid when the member panel is loaded.
    void RefreshMembers();

    // The slot's cooldown runs now.
    bool IsCooling() const;
    const std::vector<std::shared_ptr<CharacterData>>& selectCharacters() const { return m_SelectCharacters; }

    engine::Ref<engine::Button> m_SelfButton;
    engine::Ref<engine::Button> m_AddButton;
    engine::Ref<engine::Button> m_CooldownButton;
    engine::Ref<engine::GameObject> m_BattleIcon;
    engine::Ref<engine::GameObject> m_FreeIcon;
    engine::Ref<engine::GameObject> m_LockIcon;
    engine::Ref<engine::Text> m_CooldownLabel;

private:
    // The cooldown left, zero or less when none runs.
    std::chrono::system_clock::duration Remaining() const;
    void OnCooldownTick();
    engine::Task<void> SelectStartMemberAsync();
    engine::Task<void> StartSynchroAsync(std::shared_ptr<CharacterData> charData, int slot);
    engine::Task<void> FinishSynchroAsync(int slot, std::string uuid);
    engine::Task<void> ClearCooldownAsync(int slot, int cost);

    std::shared_ptr<GameData> m_GameData;
    std::vector<std::shared_ptr<CharacterData>> m_SelectCharacters;
    engine::Disposable m_CooldownTimer;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
