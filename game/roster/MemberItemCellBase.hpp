// The base of grid cells over other records that show a member through a simple member item: the
// `data` setter draws the member there, then tells the derived cell.
#pragma once

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/roster/MemberSimpleItemBase.hpp"

namespace game {

struct CharacterData;

template <class T>
class MemberItemCellBase : public engine::Component, public engine::IPointerClickHandler {
public:
    // The grid's bind; nothing by default.
    virtual void UpdateContent(std::shared_ptr<T> itemData) { (void)itemData; }
    void OnPointerClick(engine::PointerEventData&) override { OnItemClick(); }
    virtual void OnItemClick() {}
    virtual void OnDataChanged(const std::shared_ptr<CharacterData>& data) { (void)data; }

    const std::shared_ptr<CharacterData>& data() const { return m_Data; }
    void SetData(std::shared_ptr<CharacterData> data) {
        m_Data = std::move(data);
        if (m_ItemBase) m_ItemBase->OnDataChanged(m_Data);
        OnDataChanged(m_Data);
    }

    engine::Ref<MemberSimpleItemBase> m_ItemBase;  // content; unset: the first one below the cell

protected:
    void Awake() override {
        if (!m_ItemBase) m_ItemBase = GetComponentInChildren<MemberSimpleItemBase>(true);
    }

    std::shared_ptr<CharacterData> m_Data;
};

}  // namespace game
