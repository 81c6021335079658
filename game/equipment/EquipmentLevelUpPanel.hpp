// The equipment level-up: picked materials add to a previewed experience total; the panel shows the
// level it reaches with its bar, the attributes before and after (the buff and entries of exclusive
// gear), the gold it costs and the debris returned past the maximum level, and confirming sends the
// level-up and applies the same rules to the client's own copy.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class EquipmentLevelUpAttrItem;
class EquipmentLevelUpGridView;
class EquipmentLevelUpTargetItem;
class ExclusiveEntryItem;
class PrefabSpawner;
struct EquipmentLevelUpItemData;

class EquipmentLevelUpPanel : public UIPanelBase {
public:
    // The bar and outcome of a preview: `barValue` of `barMax`, the level reached, the experience past
    // the maximum (ordinary gear only) and whether the maximum is reached.
    struct Preview {
        int level = 0;
        int barValue = 0;
        int barMax = 0;
        int returned = 0;
        bool isMaxLevel = false;
    };
    // The preview of `piece` with `previewExpAdded` fed (a piece at its maximum ignores it).
    static Preview ComputePreview(const EquipmentDataBase& piece, int previewExpAdded);
    // The level rules of the piece's kind: total(level), need(level) and levelOf(exp).
    static int TotalExp(const EquipmentDataBase& piece, int level);
    static int NeedExp(const EquipmentDataBase& piece, int level);
    static int LevelOf(const EquipmentDataBase& piece, int exp);
    static bool IsExclusive(const EquipmentDataBase& piece);

    UILayer Layer() const override { return UILayer::Popup; }
    EquipmentLevelUpPanel* SetData(std::shared_ptr<EquipmentDataBase> data);
    const std::shared_ptr<EquipmentDataBase>& data() const { return m_Data; }
    // Preview back to 0, the "before" side and the materials rebuilt.
    void RefreshTarget();
    // Adds to the previewed experience (negative takes back) and redraws; 0 only redraws.
    void AddExp(int addedExp);
    // Experience still missing to the level above the previewed one; 0 at or past the maximum.
    int GetExpNeeded() const;
    void RefreshBottom();
    bool isMaxLevel() const { return m_IsMaxLevel; }
    void SetIsMaxLevel(bool on) { m_IsMaxLevel = on; }
    int previewExpAdded() const { return m_PreviewExpAdded; }
    const std::vector<std::shared_ptr<EquipmentLevelUpItemData>>& bottomDatas() const { return m_BottomDatas; }

    void OnConfirmBtnClick();
    engine::Task<void> LevelUp();
    void OnAutoFillBtnClick();

    // Content, found when the panel wakes.
    engine::Ref<EquipmentLevelUpTargetItem> m_TargetItem;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_RemainLabel;
    engine::Ref<engine::GameObject> m_NormalAttrs;
    engine::Ref<engine::GameObject> m_ExclusiveAttrs;
    engine::Ref<engine::Text> m_AttrLabel;
    engine::Ref<PrefabSpawner> m_EntrySpawner;
    engine::Ref<engine::Slider> m_PreviewSlider;
    engine::Ref<engine::Text> m_ExpLabel;
    engine::Ref<EquipmentLevelUpGridView> m_EquipmentLevelUpGridView;
    engine::Ref<engine::GameObject> m_GoldNeededObject;
    engine::Ref<engine::Text> m_GoldNeededLabel;
    engine::Ref<engine::Button> m_ConfrimBtn;
    engine::Ref<engine::Button> m_AutoFillBtn;
    // Line 0 the level, 1 to 5 hit points, physical damage and defence, energy damage and defence.
    std::array<engine::Ref<EquipmentLevelUpAttrItem>, 6> m_AttrItems;
    std::vector<ExclusiveEntryItem*> m_ExclusiveEntryItems;

    static constexpr const char* ENTRY_ITEM_ADDRESS = "EquipmentLevelUpExclusiveEntryItem";

protected:
    void OnAwake() override;
    void OnHide() override;

private:
    void ShowPreview(const Preview& preview);
    void ShowOrdinaryAfter(const Preview& preview);
    void ShowExclusiveAfter(const Preview& preview);
    // `count` exclusive entry lines; none until the template has loaded.
    void SpawnEntryLines(int count);
    engine::Task<void> LoadEntryTemplateAsync();

    std::shared_ptr<EquipmentDataBase> m_Data;
    int m_PreviewExpAdded = 0;
    std::vector<std::shared_ptr<EquipmentLevelUpItemData>> m_BottomDatas;
    std::map<EntryType, std::vector<float>> m_ExclusiveTempEntry;  // the entries when the piece was given
    bool m_IsMaxLevel = false;
    engine::Subscription m_ConfirmClick;
    engine::Subscription m_AutoFillClick;
    engine::Subscription m_CloseClick;
    bool m_EntryTemplateLoaded = false;  // the exclusive entry line's template is the spawner's
};

// Registers the panel's content and the exclusive entry line it spawns.
void RegisterEquipmentLevelUpPanelContent();

}  // namespace game
