// The member detail's sub-panel of all nineteen attributes, one row each, computed under the
// member's attribute context (and with the special event's amplification while it is driven).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Text;
}  // namespace engine

namespace game {

struct AttributeOverrideData;
struct CharacterData;
struct UnitAttribute;
enum class BattleFieldType : int;

// One row: the attribute's name and its value.
class CharacterAttributeDetailItem : public engine::Component {
public:
    // Finds "LeftLabel" and "RightLabel" among its children where unset.
    void Awake() override;
    // A copy finds its own labels.
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<CharacterAttributeDetailItem>(); }

    engine::Ref<engine::Text> leftLabel;
    engine::Ref<engine::Text> rightLabel;
};

class CharacterAttributeDetailPanel : public UISubPanelBase {
public:
    static constexpr int ROW_COUNT = 19;

    // Fills the rows with the member's attributes under the given context.
    void SetData(const std::shared_ptr<CharacterData>& characterData, const AttributeOverrideData* attributeOverrideData,
                 BattleFieldType battleFieldType);
    // Each row's translated name ("(%)" after the percentage ones) and its value text.
    static std::array<std::pair<std::string, std::string>, ROW_COUNT> Rows(const UnitAttribute& attribute);
    CharacterAttributeDetailItem* item(int row) const { return m_Items[static_cast<std::size_t>(row)].Get(); }

    engine::Ref<CharacterAttributeDetailItem> m_FirstItem;

protected:
    void OnInit() override;

private:
    std::array<engine::Ref<CharacterAttributeDetailItem>, ROW_COUNT> m_Items;
};

}  // namespace game
