// Member dismissal, a tab page of the promotion panel: the members that may be dismissed in a grid
// (up to ten picked, confirmed with their member points), and the one-step dismissal of every free
// member of rarity 1.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/RecordGridView.hpp"
#include "game/ui/UIPageBase.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class CareerFilter;
class CharacterAnimator;
struct CareerConfig;

struct CharacterDismisssData {
    std::shared_ptr<CharacterData> characterData;
    bool isSelected = false;
};

class CharacterDismissCell : public engine::Component {
public:
    // A null entry leaves the cell as it was.
    void UpdateContent(std::shared_ptr<CharacterDismisssData> data);
    const std::shared_ptr<CharacterDismisssData>& data() const { return m_Data; }
    // Hands the entry to the dismissal page of the open promotion panel.
    void OnClick();
    // The figure below the cell, else one from the pool under the character root.
    CharacterAnimator* characterAnimator();

protected:
    void Awake() override;

private:
    engine::Ref<engine::GameObject> m_CharacterRoot;
    engine::Ref<CharacterAnimator> m_CharacterAnimator;
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::Text> m_RarityItem;
    engine::Ref<engine::Text> m_CareerIcon;
    engine::Ref<engine::Text> m_PersonalityIcon;
    engine::Ref<engine::GameObject> m_SelectedObject;
    std::shared_ptr<CharacterDismisssData> m_Data;
    engine::Subscription m_ClickListener;
};

class CharacterDismissGirdView : public RecordGridView<CharacterDismisssData, CharacterDismissCell> {
public:
    static CharacterDismissGirdView* Make(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                          int perRow);
};

class CharacterDismissPage : public UIPageBase {
public:
    static constexpr int DISSMIS_POINT_4 = 2000;
    static constexpr int DISSMIS_POINT_5 = 4000;
    static constexpr int MAX_SELECTED = 10;

    // The list filter without the career: base rarity 2 or 3 from rarity 5; base rarity 4 or more at
    // rarity 4 or 5 while the roster holds a member of the same character at 15 or more.
    static bool CanDismiss(const CharacterData& member, const std::vector<std::shared_ptr<CharacterData>>& roster);
    // The member points of one member.
    static int DismissPoint(const CharacterData& member);
    // Rarity ascending, then level: negative when x sorts first.
    static int CharacterComparison(const CharacterDismisssData& x, const CharacterDismisssData& y);
    // The members of rarity 1 the one-step dismissal sends: none on the exclusive collection or in a
    // synchro slot.
    static std::vector<std::shared_ptr<CharacterData>> FreeRarity1Characters();

    void SetTarget(const std::shared_ptr<CharacterDismisssData>& target);
    void OnCareerSelected(const std::shared_ptr<CareerConfig>& career);
    void OnDismissButton();
    engine::Task<void> Dismiss();
    engine::Task<void> Decompose();
    void UpdateDismissButton();
    // The selected entries in list order.
    std::vector<std::shared_ptr<CharacterDismisssData>> selectedDatas() const;
    const std::vector<std::shared_ptr<CharacterDismisssData>>& datas() const { return m_Datas; }

    engine::Ref<CharacterDismissGirdView> m_GridView;
    engine::Ref<engine::GameObject> m_EmptyLabel;
    engine::Ref<CareerFilter> m_CareerFilter;
    engine::Ref<engine::Button> m_DismissButton;
    engine::Ref<engine::Button> m_DecomposeButton;

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    // "decomposeMember" for the members; on success they leave the roster and every returned item
    // is added and shown.
    engine::Task<bool> SendAsync(std::vector<std::shared_ptr<CharacterData>> members);

    std::vector<std::shared_ptr<CharacterDismisssData>> m_Datas;
    std::vector<std::shared_ptr<CharacterData>> m_Rarity1Characters;
    std::vector<engine::Subscription> m_Listeners;
};

// The page's tree under `parent`.
engine::GameObject* MakeCharacterDismissPage(engine::GameObject* parent);

}  // namespace game
