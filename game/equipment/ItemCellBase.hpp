// The cell that shows one item record wherever items are listed. It only displays: every field is
// written on every bind, because grid cells are recycled, and the one change it makes to a record
// is ModifyCount. The record belongs to the caller's list; the cell keeps a reference.
#pragma once

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/ItemDataBase.hpp"

namespace game {

class DiamondItem;
class RarityItem;

class ItemCellBase : public engine::Component {
public:
    const std::shared_ptr<ItemDataBase>& data() const { return m_Data; }
    // Binds a record and fills the cell; null empties it (no content, no clicks).
    virtual void SetData(std::shared_ptr<ItemDataBase> itemData);
    // The cell's own selectable, looked up on first use.
    engine::Selectable* selectable();
    // The grid's hook when a recycled cell is bound to the record at its position.
    void UpdateContent(std::shared_ptr<ItemDataBase> itemData) { SetData(std::move(itemData)); }
    // Writes `count` into the bound record, then shows it above 1 or when `alwaysShowCountLabel`.
    void ModifyCount(int count, bool alwaysShowCountLabel);

    // Child names of the cell's tree.
    static constexpr const char* INFO = "Info";
    static constexpr const char* ICON = "Info/Icon";
    static constexpr const char* NAME = "Info/Name";
    static constexpr const char* COUNT = "Info/Count";
    static constexpr const char* LEVEL = "Info/Level";
    static constexpr const char* RANK = "Info/Rank";
    static constexpr const char* RARITY = "Info/Rarity";
    static constexpr const char* DIAMOND = "Info/Diamond";
    static constexpr const char* LOCKED = "Info/Locked";
    // A cell's tree under `parent` with every child above, and the component T on its root.
    template <class T>
    static T* Make(engine::GameObject* parent, const std::string& name = "ItemCell");

    // Content, found by the names above when the cell wakes.
    engine::Ref<engine::GameObject> m_InfoRoot;
    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_CountLabel;
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::Text> m_RankLabel;
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<DiamondItem> m_DiamondItem;
    engine::Ref<engine::Image> m_LockedImage;

protected:
    void Awake() override;
    static engine::GameObject* BuildTree(engine::GameObject* parent, const std::string& name);

private:
    void SetCountLabel(int count, bool shown);

    engine::Ref<engine::Selectable> m_Selectable;
    bool m_SelectableLooked = false;
    std::shared_ptr<ItemDataBase> m_Data;
};

template <class T>
T* ItemCellBase::Make(engine::GameObject* parent, const std::string& name) {
    return BuildTree(parent, name)->AddComponent<T>();
}

}  // namespace game
