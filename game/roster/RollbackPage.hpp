// Member rollback, a tab page of the promotion panel: the members of rarity 6 and 7 (daily
// rollback) or 8 to 10 (limited rollback, behind the toggle) in a grid, one chosen at a time on
// the target card, and the button that opens the confirmation.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/RecordGridView.hpp"
#include "game/ui/UIPageBase.hpp"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class CharacterAnimator;
class RollbackPage;

struct CharacterRollbackData {
    std::shared_ptr<CharacterData> characterData;
    bool isSelected = false;
};

// A member card: figure, name, title, rarity, level, career and personality; empty it shows the add
// icon.
class RollbackTargetItem : public engine::Component {
public:
    const std::shared_ptr<CharacterRollbackData>& data() const { return m_Data; }
    void SetData(std::shared_ptr<CharacterRollbackData> data);
    // Hides the name and title (the result cards).
    void HideNameAndTitle();
    void OnClick();
    // The card's figure: the one below the card, else one from the pool under the character root;
    // null before the figures are preloaded.
    CharacterAnimator* animator();

    bool showOnly = false;  // the card ignores clicks

protected:
    void Awake() override;

private:
    engine::Ref<engine::GameObject> m_InfoRoot;
    engine::Ref<engine::GameObject> m_AddIcon;
    engine::Ref<engine::GameObject> m_CharacterRoot;
    engine::Ref<CharacterAnimator> m_Animator;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_TitleLabel;
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::Text> m_RarityItem;
    engine::Ref<engine::Text> m_CareerIcon;
    engine::Ref<engine::Text> m_PersonalityIcon;
    std::shared_ptr<CharacterRollbackData> m_Data;
    engine::Subscription m_ClickListener;
};

class CharacterRollbackCell : public engine::Component {
public:
    void UpdateContent(std::shared_ptr<CharacterRollbackData> data);
    const std::shared_ptr<CharacterRollbackData>& data() const { return m_Data; }
    void OnClick();
    // As the card's figure.
    CharacterAnimator* characterAnimator();

protected:
    void Awake() override;

private:
    engine::Ref<engine::GameObject> m_CharacterRoot;
    engine::Ref<CharacterAnimator> m_CharacterAnimator;
    engine::Ref<engine::Text> m_Label;  // level and name
    engine::Ref<engine::Text> m_RarityItem;
    engine::Ref<engine::GameObject> m_SelectedObject;
    std::shared_ptr<CharacterRollbackData> m_Data;
    engine::Subscription m_ClickListener;
};

class CharacterRollbackGridView : public RecordGridView<CharacterRollbackData, CharacterRollbackCell> {
public:
    static CharacterRollbackGridView* Make(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                           int perRow);
};

class RollbackPage : public UIPageBase {
public:
    using MemberFilter = std::function<bool(const CharacterData&)>;

    void OnLimitedToggleValueChanged(bool isOn);
    void OnRollbackButtonClick();
    // A second call with the selected entry deselects it.
    void SetTarget(const std::shared_ptr<CharacterRollbackData>& target);
    // The career filter's member test (all pass while none is set); a change redraws.
    void SetCareerFilter(MemberFilter filter);
    const std::vector<std::shared_ptr<CharacterRollbackData>>& datas() const { return m_Datas; }
    RollbackTargetItem* targetItem() const { return m_TargetItem.Get(); }

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    void OnLimitedToggleHints(bool isOn);

    engine::Ref<RollbackTargetItem> m_TargetItem;
    engine::Ref<CharacterRollbackGridView> m_GridView;
    engine::Ref<engine::Button> m_RollbackButton;
    engine::Ref<engine::GameObject> m_EmptyObject;
    engine::Ref<engine::Toggle> m_LimitedToggle;
    engine::Ref<engine::GameObject> m_DailyHint;
    engine::Ref<engine::GameObject> m_LimitedHint;
    MemberFilter m_CareerFilter;
    std::vector<std::shared_ptr<CharacterRollbackData>> m_Datas;
    std::vector<engine::Subscription> m_Listeners;
};

// The page's tree under `parent`.
engine::GameObject* MakeRollbackPage(engine::GameObject* parent);
// A member card named `name` under `parent`.
engine::GameObject* MakeRollbackTargetItem(engine::GameObject* parent, const std::string& name);

}  // namespace game
