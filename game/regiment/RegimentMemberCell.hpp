// One member of the member list (card, role, online state, weekly activity, the chief's role button
// and the remove button by the permission table) and the recycling list over regimentInfo.members,
// which merges the fetched details into the shared records and sorts them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/ui/RecordGridView.hpp"

namespace engine {
class Button;
class Image;
class TextBase;
}  // namespace engine

namespace game {

using RegimentMemberRecord = Proto::RegimentMemberInfo;

// What the member, application and role views share of a player's card.
struct RegimentMemberCard {
    engine::Image* avatar = nullptr;
    engine::TextBase* name = nullptr;
    engine::TextBase* level = nullptr;
    engine::TextBase* online = nullptr;  // may be null
    // The card's parts under `go`, by their names.
    static RegimentMemberCard Find(engine::GameObject* go);
    // Name, avatar (fallback "Avatar01"), "Lv.{0}" and the online state (0 grey "离线", 1 green
    // "在线", other values leave the label).
    void Show(const RegimentMemberRecord& member) const;
};
// The card's labels and avatar under `go`.
void MakeRegimentMemberCard(engine::GameObject* go);
// "副指挥" for 1, "总指挥" for 2, "成员" otherwise, translated.
std::string RegimentMemberRoleText(Proto::RegimentRole role);

class RegimentMemberScrollView;

class RegimentMemberCell : public engine::Component {
public:
    static RegimentMemberCell* Create(engine::GameObject* parent);

    void Initialize();
    void UpdateContent(std::shared_ptr<RegimentMemberRecord> itemData);
    void OnAvatarClick();
    void OnRoleManagerButtonClick();
    engine::Task<void> OnRemoveButtonClick();

    const RegimentMemberRecord* memberInfo() const { return m_MemberInfo.get(); }

protected:
    void Awake() override { Initialize(); }

private:
    RegimentMemberCard m_Card;
    engine::Button* m_AvatarButton = nullptr;
    engine::TextBase* m_RoleLabel = nullptr;
    engine::TextBase* m_ActivityLabel = nullptr;
    engine::Button* m_RoleManageButton = nullptr;
    engine::Button* m_RemoveButton = nullptr;
    std::shared_ptr<RegimentMemberRecord> m_MemberInfo;  // the very record of regimentInfo.members
    std::vector<engine::Subscription> m_Listeners;
    bool m_Initialized = false;
};

class RegimentMemberScrollView : public RecordGridView<RegimentMemberRecord, RegimentMemberCell> {
public:
    // Shows the members, then merges their details and sorts them.
    engine::Task<void> RefreshDatas();
    // Negative when x goes first: higher role, then higher commander level, then higher activity.
    static int SortFunction(const RegimentMemberRecord& x, const RegimentMemberRecord& y);

    const std::vector<std::string>& uids() const { return m_UIDs; }

protected:
    void OnEnable() override { RefreshDatas().Forget(); }

private:
    std::vector<std::string> m_UIDs;
};

}  // namespace game
