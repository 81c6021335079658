// The privilege hub of the "BT" edition: its entry, the panel with one button per privilege, the
// confirm sub-panel that explains a privilege and claims the gold and training grants, and the test
// other features ask whether a privilege is on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/describe/enum.hpp>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

// The names are also the keys of the titles; each name followed by 说明 keys its description.
enum class CheatEnginePrivilegeType : int {
    福利特权 = 0,
    礼包特权 = 1,
    招募特权 = 2,
    探索特权 = 3,
    回能特权 = 4,
    车王特权 = 5,
    金币特权 = 6,
    训练特权 = 7,
};
BOOST_DESCRIBE_ENUM(CheatEnginePrivilegeType, 福利特权, 礼包特权, 招募特权, 探索特权, 回能特权, 车王特权, 金币特权, 训练特权)

class CheatEngineConfirmPanel : public UISubPanelBase {
public:
    void SetData(CheatEnginePrivilegeType cheatType);
    void RefreshPanel();
    void OnConfirmButton();
    engine::Task<void> OnConfirmButtonAsync();
    CheatEnginePrivilegeType cheatType() const { return m_CheatType; }

    engine::Ref<engine::Text> m_TitleLabel, m_ContentLabel, m_ButtonLabel;
    engine::Ref<engine::Button> m_ConfirmButton;

protected:
    void OnInit() override;

private:
    engine::Task<void> ReceiveAsync(bool gold);

    CheatEnginePrivilegeType m_CheatType = CheatEnginePrivilegeType::福利特权;
    engine::Subscription m_ConfirmListener;
};

class CheatEnginePanel : public UIPanelBaseWithExtra {
public:
    static constexpr int UNLOCK_CHAPTER = 1, UNLOCK_LEVEL = 20;
    static constexpr int HIRE_CHAPTER = 5, HIRE_LEVEL = 20;

    // 礼包特权: stage 1-20 cleared; every other privilege: on.
    static bool CheckPrerogativeUnlocked(CheatEnginePrivilegeType type);
    static bool CheckPrerogativeUnlocked(int type) { return CheckPrerogativeUnlocked(static_cast<CheatEnginePrivilegeType>(type)); }
    // The hub raises no red dot.
    static bool CheckRedDot() { return false; }

    CheatEngineConfirmPanel* confirmPanel() const { return m_ConfirmPanel.Get(); }
    // The button of a privilege, shown in the order of the types.
    engine::Button* button(CheatEnginePrivilegeType type) const;

    engine::Ref<engine::Button> m_WelfareButton, m_PackageButton, m_HireButton, m_ExploreButton, m_ChargeButton, m_CarButton,
        m_GoldButton, m_ExpButton;
    engine::Ref<CheatEngineConfirmPanel> m_ConfirmPanel;

protected:
    void OnAwake() override;

private:
    std::vector<engine::Subscription> m_Listeners;
};

// On the control that opens the hub: shown in the "BT" edition only; a tap opens the hub once stage
// 1-20 is cleared.
class CheatEngineEntry : public OnClickBehaviour {
public:
    void OnClick() override;
    std::vector<engine::Ref<engine::GameObject>> m_EntryRedDots;

protected:
    void Awake() override;
};

// The hub's tree and its entry's content.
void RegisterCheatEngineContent();
// The entry control under `parent`, named "CheatEngineEntry".
CheatEngineEntry* BuildCheatEngineEntry(engine::GameObject* parent);

}  // namespace game
