// The joint-training challenge records: one item per record, newest as the server keeps them.
#pragma once

#include <vector>

#include "engine/core/Event.hpp"
#include "game/modes/arena/ArenaPanel.hpp"
#include "game/modes/arena/JointTrainingData.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// One row of the list. SetRecord may be called repeatedly, because the panel reuses its rows
// instead of rebuilding them.
class ArenaChallengeRecordItem : public engine::Component {
public:
    void SetRecord(const ArenaChallengeRecord& record);
    // A row hidden by the panel still returns the last record it showed.
    const ArenaChallengeRecord& record() const { return m_Record; }

    engine::Image* m_AvatarImage = nullptr;
    engine::Button* m_AvatarButton = nullptr;
    engine::Text* m_NameLabel = nullptr;
    engine::Text* m_LevelLabel = nullptr;
    engine::Text* m_PointLabel = nullptr;
    engine::Image* m_ResultBackground = nullptr;
    engine::Text* m_ResultLabel = nullptr;
    engine::GameObject* m_ChallengerFlag = nullptr;

protected:
    void Awake() override;

private:
    // A copy, so the row does not depend on the vector passed to SetData staying alive.
    ArenaChallengeRecord m_Record;
    engine::Subscription m_AvatarListener;
};

class ArenaChallengeRecordPanel : public UISubPanelLimitedBase<ArenaPanel> {
public:
    // Null: no list at all.
    void SetData(const std::vector<ArenaChallengeRecord>* records);
    // The whole pool, hidden rows included: after 3 records and then 1, the size is still 3.
    const std::vector<ArenaChallengeRecordItem*>& items() const { return m_Items; }
    engine::GameObject* emptyHint() const { return m_EmptyHint; }

protected:
    void OnInit() override;

private:
    // Parent of the rows; while it is null, SetData builds none.
    engine::GameObject* m_List = nullptr;
    engine::GameObject* m_EmptyHint = nullptr;
    // Grows to the largest record count seen and never shrinks. Row i shows record i, so the
    // caller's order is the display order.
    std::vector<ArenaChallengeRecordItem*> m_Items;
};

// A record item under `parent`.
ArenaChallengeRecordItem* BuildArenaChallengeRecordItem(engine::GameObject* parent, int index);

}  // namespace game
