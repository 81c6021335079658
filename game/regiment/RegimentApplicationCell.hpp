// The application list of the member screen over regimentInfo.applications: one cell per applicant
// with accept and refuse, and accept-all and refuse-all.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/regiment/RegimentMemberCell.hpp"
#include "game/ui/RecordGridView.hpp"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class RegimentApplicationCell : public engine::Component {
public:
    static RegimentApplicationCell* Create(engine::GameObject* parent);

    void Initialize();
    void UpdateContent(std::shared_ptr<RegimentMemberRecord> itemData);
    engine::Task<void> OnAcceptButtonClick();
    engine::Task<void> OnRefuseButtonClick();

    const RegimentMemberRecord* memberInfo() const { return m_MemberInfo.get(); }

protected:
    void Awake() override { Initialize(); }

private:
    engine::Task<void> AnswerAsync(bool accept);

    RegimentMemberCard m_Card;
    engine::Button* m_AvatarButton = nullptr;
    engine::Button* m_AcceptButton = nullptr;
    engine::Button* m_RefuseButton = nullptr;
    std::shared_ptr<RegimentMemberRecord> m_MemberInfo;
    std::vector<engine::Subscription> m_Listeners;
    bool m_Initialized = false;
};

class RegimentApplicationScrollView : public RecordGridView<RegimentMemberRecord, RegimentApplicationCell> {
public:
    // Binds the two bulk buttons and finds the empty hint (siblings of the view).
    void Initialize();
    // Shows `items`, then the empty hint exactly when none is listed.
    void UpdateContents(std::vector<std::shared_ptr<RegimentMemberRecord>> items);
    // The applicants' details, shown.
    engine::Task<void> RefreshDatas();
    engine::Task<void> AcceptAll();
    engine::Task<void> RefuseAll();

    const std::vector<std::shared_ptr<RegimentMemberRecord>>& memberInfos() const { return m_MemberInfos; }

protected:
    void Awake() override { Initialize(); }
    void OnEnable() override { RefreshDatas().Forget(); }

private:
    engine::Task<void> AnswerAllAsync(bool accept);

    std::vector<std::shared_ptr<RegimentMemberRecord>> m_MemberInfos;
    engine::Button* m_AcceptAllButton = nullptr;
    engine::Button* m_RefuseAllButton = nullptr;
    engine::GameObject* m_EmptyHint = nullptr;
    std::vector<engine::Subscription> m_Listeners;
    bool m_Initialized = false;
};

}  // namespace game
