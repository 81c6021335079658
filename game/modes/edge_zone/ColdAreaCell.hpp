// The level list of the cold area and the trainings: one recycled cell per area, finished areas grey
// with full sliders, the current one fightable, locked ones empty.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/config/Career.hpp"
#include "game/modes/edge_zone/EdgeZonePanel.hpp"
#include "game/ui/RecordGridView.hpp"

namespace game {

struct CharacterData;

class ColdAreaCell : public engine::Component {
public:
    static constexpr const char* NAME_LABEL = "NameLabel";
    static constexpr const char* GREY_COVER = "GreyCover";
    static constexpr const char* LOCK_INFO = "LockInfo";
    static constexpr const char* PROGRESS = "ProgressSlider";
    static constexpr const char* PROGRESS_LABEL = "ProgressLabel";
    static constexpr const char* INFO_BUTTON = "AreaInfoButton";
    static constexpr const char* FIGHT_BUTTON = "FightButton";

    // The slider's value for area `number` at progress {p0, p1} of an area of `waveCount` waves.
    static int SliderValue(int number, int waveCount, int p0, int p1);
    // Admits a member whose configuration's career is listed; none for an empty list.
    static std::function<bool(const CharacterData&)> MemberFilter(const std::vector<Career>& careers);

    void Initialize();
    void UpdateContent(std::shared_ptr<ColdAreaCellData> data);
    void OnAreaInfoBtnClick();
    engine::Task<void> OnFightBtnClick();
    const ColdAreaCellData* data() const { return m_Data.get(); }
    const std::vector<Career>& careers() const { return m_Careers; }

protected:
    void Awake() override { Initialize(); }

private:
    std::shared_ptr<ColdAreaCellData> m_Data;
    std::vector<Career> m_Careers;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::GameObject> m_GreyCover;
    engine::Ref<engine::GameObject> m_LockInfo;
    engine::Ref<engine::Slider> m_Progress;
    engine::Ref<engine::Text> m_ProgressLabel;
    engine::Ref<engine::Button> m_FightButton;
    engine::Subscription m_InfoListener;
    engine::Subscription m_FightListener;
};

class ColdAreaScrollView : public RecordGridView<ColdAreaCellData, ColdAreaCell> {
public:
    static constexpr float CELL_HEIGHT = 130;
    void UpdateDatas(List datas) { UpdateContents(std::move(datas)); }
    // Redraws, then centres entry `index`; a jump that fails leaves the list where it is.
    void JumpToCell(int index);
};

ColdAreaScrollView* BuildColdAreaScrollView(engine::GameObject* parent, engine::Vector2 size);

}  // namespace game
