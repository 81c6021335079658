// A chooser over a caller's list of members: the player marks one and confirms, and the caller's
// callback gets exactly one answer: the member on confirm, null when the selector closes otherwise.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/RecordGridView.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

struct MemberSelectorCellData {
    std::shared_ptr<CharacterData> characterData;
    bool isSelected = false;
};

class CharacterAnimator;
class MemberSelector;
class RarityItem;

// A cell of the chooser: the member's figure, name, rarity, career and personality icons and a mark
// while selected, or the empty-state icon; a tap selects it.
class MemberSelectorCell : public engine::Component {
public:
    void UpdateContent(std::shared_ptr<MemberSelectorCellData> cellData);
    void OnClick();
    const std::shared_ptr<MemberSelectorCellData>& data() const { return m_Data; }
    // The kept figure, else the first below the cell, else one from the pool under the character root.
    CharacterAnimator* animator();

    // Content; where unset, found among the children by these names without the prefix.
    engine::Ref<engine::GameObject> m_InfoRoot;
    engine::Ref<engine::GameObject> m_AddIcon;
    engine::Ref<engine::GameObject> m_SelectedIcon;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::GameObject> m_CharacterRoot;
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<engine::Image> m_CareerIcon;
    engine::Ref<engine::Image> m_PersonalityIcon;
    engine::Ref<engine::Image> m_RarityBG;

protected:
    void Awake() override;

private:
    std::shared_ptr<MemberSelectorCellData> m_Data;
    engine::Ref<CharacterAnimator> m_Animator;
    engine::Ref<MemberSelector> m_MemberSelector;
    engine::Subscription m_ClickListener;
};

class MemberSelectorGridView : public RecordGridView<MemberSelectorCellData, MemberSelectorCell> {};

class MemberSelector : public UIPanelBase {
public:
    using Callback = std::function<void(std::shared_ptr<CharacterData>)>;

    UILayer Layer() const override { return UILayer::Popup; }

    // The members offered, in the caller's order, none marked; the pending callback stays.
    MemberSelector* SetData(const std::vector<std::shared_ptr<CharacterData>>& members);
    MemberSelector* OnSelected(Callback callback);
    // A cell's tap: marks the entry, or unmarks it when it was marked; others are unmarked.
    void Select(const std::shared_ptr<MemberSelectorCellData>& cellData);
    void OnConfirmButtonClick();
    const std::vector<std::shared_ptr<MemberSelectorCellData>>& datas() const { return m_Datas; }

    engine::Ref<MemberSelectorGridView> m_GridView;
    engine::Ref<engine::GameObject> m_NoMemberHint;
    engine::Ref<engine::Button> m_ConfirmButton;

protected:
    void OnAwake() override;
    void OnHide() override;

private:
    // The pending callback, cleared before it runs so it answers once.
    void Answer(std::shared_ptr<CharacterData> member);

    std::vector<std::shared_ptr<MemberSelectorCellData>> m_Datas;
    Callback m_Callback;
    std::shared_ptr<MemberSelectorCellData> m_CurrentSelectCellData;
    engine::Subscription m_ConfirmListener;
};

// Registers the chooser's tree.
void RegisterMemberSelectorContent();

}  // namespace game
