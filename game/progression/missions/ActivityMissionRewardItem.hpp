// One reward box on the points bar: claimable once the page's points reach its activity, claimed
// once; a box not claimable shows its rewards.
#pragma once

#include <memory>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

struct ActivityMissionRewardConfig;
class ActivityMissionPageBase;
class ActivityMissionPanel;
class RedDot;

class ActivityMissionRewardItem : public engine::Component {
public:
    // CantGet means too few points, CanGet enough points and not yet received, Got received. The
    // page chooses between them.
    enum class ItemState { CantGet = 0, CanGet = 1, Got = 2 };

    // These child names are shared by Create, which builds the tree, and Awake, which searches it,
    // so a prefab tree has to use the same ones.
    static constexpr const char* BUTTON = "Btn";
    static constexpr const char* CANT_GET = "CantGetImg";
    static constexpr const char* CAN_GET = "CanGetImg";
    static constexpr const char* GOT = "GotImg";
    static constexpr const char* ACTIVITY_LABEL = "ActivityLabel";
    static constexpr const char* RED_DOT = "RedDot";
    static constexpr float LAST_SCALE = 1.5f;

    // `index` is the row's position in the page's list. `isLast` selects the larger scale and the
    // second pair of sprites.
    void SetConfig(std::shared_ptr<ActivityMissionRewardConfig> config, int index, bool isLast,
                   ActivityMissionPageBase* page);
    void SetState(ItemState state);
    ItemState state() const { return m_ItemState; }
    int index() const { return m_Index; }
    bool isLast() const { return m_IsLastConfig; }
    const std::shared_ptr<ActivityMissionRewardConfig>& config() const { return m_Config; }
    void OnClick();
    // Asks the server first and changes the local data only on success; a failure shows a hint and
    // leaves the box as it was.
    engine::Task<void> ClaimAsync();

    // The box's tree under `parent`.
    static engine::GameObject* Create(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    ActivityMissionPanel* panel();

    engine::Ref<engine::Button> m_Btn;
    engine::Ref<engine::Image> m_CantGetImg;
    engine::Ref<engine::Image> m_CanGetImg;
    engine::Ref<engine::Image> m_GotImg;
    engine::Ref<engine::Text> m_ActivityLabel;
    engine::Ref<RedDot> m_RedDot;
    // Filled on demand by panel(), so it can be empty until a box that is not claimable is
    // clicked.
    engine::Ref<ActivityMissionPanel> m_Panel;
    // Told to refresh after a claim, which updates the whole page and not just this box.
    engine::Ref<ActivityMissionPageBase> m_ParentPage;
    std::shared_ptr<ActivityMissionRewardConfig> m_Config;
    bool m_IsLastConfig = false;
    // Sent with the claim and stored in the received list, so it must match the position the page
    // uses when it looks the box up.
    int m_Index = 0;
    ItemState m_ItemState = ItemState::CantGet;
    engine::Subscription m_Click;
};

}  // namespace game
