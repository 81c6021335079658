// One regiment of the list (name, chief, level, members, activity, recruitment notice, emblem and
// the join button) and the recycling view that shows them.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/regiment/RegimentData.hpp"
#include "game/ui/RecordGridView.hpp"

namespace engine {
class Button;
class TextBase;
}  // namespace engine

namespace game {

struct GameData;
class RegimentAvatarItem;

class RegimentCell : public engine::Component {
public:
    static RegimentCell* Create(engine::GameObject* parent);

    void Initialize();
    void UpdateContent(std::shared_ptr<RegimentInfo> info);
    // Applies to the shown regiment.
    engine::Task<void> Join();

    const RegimentInfo* info() const { return m_Info.get(); }

protected:
    void Awake() override { Initialize(); }

private:
    engine::Button* m_JoinButton = nullptr;
    engine::TextBase* m_JoinButtonLabel = nullptr;
    engine::TextBase* m_NameLabel = nullptr;
    engine::TextBase* m_ChiefNameLabel = nullptr;
    engine::TextBase* m_LevelLabel = nullptr;
    engine::TextBase* m_MemberCountLabel = nullptr;
    engine::TextBase* m_ActivityLabel = nullptr;
    engine::TextBase* m_NoticeLabel = nullptr;
    RegimentAvatarItem* m_AvatarItem = nullptr;
    std::shared_ptr<GameData> m_GameData;
    std::shared_ptr<RegimentInfo> m_Info;
    engine::Subscription m_JoinClick;
    bool m_Initialized = false;
};

class RegimentScrollView : public RecordGridView<RegimentInfo, RegimentCell> {
public:
    void UpdateDatas(const std::vector<std::shared_ptr<RegimentInfo>>& items) { UpdateContents(items); }
    // Refreshes and centres the cell of `index`; an index outside the list is ignored.
    void JumpToCell(int index) {
        RefreshItems();
        JumpToIndex(index);
    }
};

}  // namespace game
