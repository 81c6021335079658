// The member items of the promotion panel: the base that shows a member (level, name, rarity stars,
// career, and figure and icons through its simple member item), the target item, the material slots, the grid cell with its state marks and the grid,
// and the promoted preview of a fast-promotion row.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/CharacterData.hpp"
#include "game/roster/CharacterPromotionItemData.hpp"
#include "game/roster/MemberItemCellBase.hpp"
#include "game/ui/RecordGridView.hpp"

namespace engine {
class Text;
}

namespace game {

class CharacterPromotionPanel;

// The click of the button at `path` below `root` runs `action` while the subscription lives; an
// empty subscription when there is no such button.
engine::Subscription ListenClick(engine::GameObject* root, const char* path, std::function<void()> action);

class CharacterPromotionItemBase : public MemberItemCellBase<CharacterPromotionItemData> {
public:
    // Shows the member at its own rarity; null empties the item and hides its figure.
    void SetCharacter(std::shared_ptr<CharacterData> data) { SetData(std::move(data)); }
    const std::shared_ptr<CharacterData>& characterData() const { return data(); }
    void OnDataChanged(const std::shared_ptr<CharacterData>& data) override;
    // The stars shown, which may differ from the member's.
    int shownRarity() const { return m_ShownRarity; }
    // The loaded promotion panel, found on first use and kept.
    CharacterPromotionPanel* panel();

protected:
    void Awake() override;
    void SetShownRarity(int rarity);
    // Shows or hides the simple item's figure.
    void ShowFigure(bool shown);
    virtual void OnClick() {}

    engine::Ref<engine::Text> m_Label;   // level and name
    engine::Ref<engine::Text> m_Rarity;  // the rarity stars
    engine::Ref<engine::Text> m_Career;  // the career icon's name

private:
    int m_ShownRarity = 0;
    engine::Ref<CharacterPromotionPanel> m_Panel;
    engine::Subscription m_ClickListener;
};

class CharacterTargetItem : public CharacterPromotionItemBase {
public:
    // Title, name and skill of the member; `index` is its grid entry.
    void Show(std::shared_ptr<CharacterData> data, int index);

    int bottomItemIndex = -1;

protected:
    void Awake() override;
    void OnClick() override;

private:
    engine::Ref<engine::Text> m_TitleLabel;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_SkillItem;
};

class CharacterMaterialItem : public CharacterPromotionItemBase {
public:
    // Empties the slot for `target`'s promotion: the career icon, the stars of `needRarity`; a self
    // slot shows the target's own figure instead of the icon.
    void Init(int slotIndex, int needRarity, bool self, const std::shared_ptr<CharacterData>& target);
    // The member of grid entry `index` fills the slot.
    void Fill(std::shared_ptr<CharacterData> data, int index);
    void Clear();
    bool isEmpty() const { return !characterData(); }

    int index = 0;             // slot number
    int bottomItemIndex = -1;  // grid entry of the member in the slot, -1 when empty
    bool isSelf = false;

protected:
    void Awake() override;
    void OnClick() override;

private:
    void ShowState();

    engine::Ref<engine::GameObject> m_LevelGo;      // shown while filled
    engine::Ref<engine::GameObject> m_BlockObject;  // shown while empty
    engine::Ref<engine::Text> m_NormalIcon;         // the target's career, shown while an empty normal slot
    std::shared_ptr<CharacterData> m_Target;
    int m_NeedRarity = 0;
};

class CharacterPromotionItemCell : public CharacterPromotionItemBase {
public:
    void UpdateContent(std::shared_ptr<CharacterPromotionItemData> data) override;
    const std::shared_ptr<CharacterPromotionItemData>& itemData() const { return m_ItemData; }

protected:
    void Awake() override;
    void OnClick() override;

private:
    engine::Ref<engine::GameObject> m_CanBeMaterial;
    engine::Ref<engine::GameObject> m_BeTarget;
    engine::Ref<engine::GameObject> m_BeMaterial;
    engine::Ref<engine::GameObject> m_Block;
    engine::Ref<engine::GameObject> m_IsTop;
    engine::Ref<engine::GameObject> m_CanPromote;  // its animation plays for a recommendation
    std::shared_ptr<CharacterPromotionItemData> m_ItemData;
};

class CharacterPromotionItemGridView : public RecordGridView<CharacterPromotionItemData, CharacterPromotionItemCell> {
public:
    // A grid of `perRow` cells a row under `parent`.
    static CharacterPromotionItemGridView* Make(engine::GameObject* parent, const std::string& name,
                                                engine::Vector2 size, int perRow);
    // Scrolls the entry to the centre over 0.3 s of game time.
    void ScrollToIndex(int index);
};

// The target of a fast-promotion row as it will be.
class FastPromotionPrepareItem : public CharacterPromotionItemBase {
public:
    void SetRarity(int rarity) { SetShownRarity(rarity); }
};

}  // namespace game
