// The regiment pushes: each keeps the shared regiment state current and refreshes an open hub.
#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "game/data/GameData.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/regiment/RegimentAffairPanel.hpp"
#include "game/regiment/RegimentBuildPanel.hpp"
#include "game/regiment/RegimentListPanel.hpp"
#include "game/regiment/RegimentMemberPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// Holds the one push subscription of the process, and disposing it stops the handling. It is
// declared before the reset hook that uses it, so it is constructed first and destroyed last.
engine::Subscription s_RegimentPushListener;
const engine::ResetHook s_RegimentPushesReset{"RegimentPushes", [] { s_RegimentPushListener.Dispose(); }};

// Reads a decimal integer that must fill the whole text. "12" gives 12 and "-3" gives -3, while
// "12a", " 5", "+5", an empty text and a number too large for int all give none. The `ptr != end`
// test is what rejects "12a", since from_chars by itself would accept the leading 12.
std::optional<int> RegimentPushInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The field names double as the JSON keys of the push, through the description below. The checks
// in RegimentPushLevelUp repeat them as strings, so both places change together.
struct RegimentLevelUpBuild {
    int build = 0;
    int level = 0;
    int activityPoint = 0;
};
BOOST_DESCRIBE_STRUCT(RegimentLevelUpBuild, (), (build, level, activityPoint))

// The JSON object with all three integers, or none.
std::optional<RegimentLevelUpBuild> RegimentPushLevelUp(const std::string& text) {
    engine::json::Document doc;
    std::string error;
    if (!doc.Parse(text, 8, error) || !doc.Root().IsObject()) return std::nullopt;
    // A missing key must not pass as the struct's default 0, which would look like a real building
    // or level. For example, {"build":2,"level":3} is refused here because activityPoint is
    // absent.
    for (const char* key : {"build", "level", "activityPoint"}) {
        const std::optional<engine::json::Value> v = doc.Root().Find(key);
        if (!v || !v->IsNumber()) return std::nullopt;
    }
    auto read = engine::json::FromJson<RegimentLevelUpBuild>(text);
    if (!read.Ok()) return std::nullopt;
    return read.Get();
}

// Returns the hub only while it is shown, otherwise null, so the handlers below can use the
// pointer itself as the test for whether there is anything to redraw.
RegimentPanel* ShownRegimentPanel() {
    RegimentPanel* panel = nullptr;
    return UIManager::IsPanelShow<RegimentPanel>(panel) ? panel : nullptr;
}

// Accepts a null hub and gives null for a sub-panel that is absent or hidden. Callers can
// therefore pass ShownRegimentPanel's result straight on without a check of their own.
template <class Sub>
Sub* ShownRegimentSubPanel(RegimentPanel* hub) {
    if (!hub) return nullptr;
    Sub* sub = hub->FindSubPanel<Sub>();
    return sub && sub->isShow() ? sub : nullptr;
}

}  // namespace

// Switches the object off and on again so that whatever runs on activation runs once more. It ends
// active whatever the state before, so call it only on a panel that is already shown, as the
// handlers here do.
void RegimentMemberPanel::Reload() {
    GetGameObject()->SetActive(false);
    GetGameObject()->SetActive(true);
}

void RegimentPanel::OnStartup() {
    // The old listener goes first, so a repeated startup leaves a single one. With two, each push
    // would be handled twice.
    s_RegimentPushListener.Dispose();
    s_RegimentPushListener = ProtobufWebSocketClient::main().OnProtobufMessageReceived.AddListener(&OnProtobufMessageReceived);
}

// Handles one push: the shared state is changed first and the interface after it, so a push that
// comes while the hub is closed still counts. `data` means something different for each command:
// an id, plain text, a number or JSON. A null message or one of another type fails the cast and is
// ignored.
void RegimentPanel::OnProtobufMessageReceived(const std::shared_ptr<IMessage>& message) {
    const auto* msg = dynamic_cast<const Proto::RegimentMsg*>(message.get());
    if (!msg) return;
    const std::string& command = msg->command;
    const std::string& data = msg->data;
    RegimentPanel* hub = ShownRegimentPanel();
    if (command == "accept") {
        if (data.empty()) return;
        // Records the id alone; regimentInfo is not filled here.
        selfRegimentData().regimentId = data;
        if (!hub) return;
        hub->Refresh();
        if (auto* list = ShownRegimentSubPanel<RegimentListPanel>(hub)) list->Hide();
    } else if (command == "apply") {
        if (data.empty() || !regimentInfo) return;
        std::vector<std::string>& applications = regimentInfo->applications;
        // A repeated push for the same applicant ends here, so the list holds each one once and no
        // red dot or panel is refreshed for nothing.
        if (std::find(applications.begin(), applications.end(), data) != applications.end()) return;
        applications.push_back(data);
        // The main view's dot is refreshed before the hub test, because it has to change even when
        // the hub is closed.
        MainViewPanel::RefreshRegimentRedDot();
        if (!hub) return;
        hub->RefreshAffairRedDot();
        if (auto* affair = ShownRegimentSubPanel<RegimentAffairPanel>(hub)) affair->RefreshMemberRedDot();
        if (auto* members = ShownRegimentSubPanel<RegimentMemberPanel>(hub)) {
            members->RefreshApplicationRedDot();
            members->Reload();
        }
    } else if (command == "takeOver") {
        if (!regimentInfo) return;
        std::shared_ptr<Proto::RegimentMemberInfo> member = regimentInfo->FindMember(data);
        if (!member) return;
        // The record is shared with regimentInfo->members, so this one write also changes the role
        // seen through the member list.
        member->role = Proto::RegimentRole::ChiefCommander;
        chiefCommanderMemberInfo = member;
        if (hub) hub->Refresh();
    } else if (command == "modifyAvatar") {
        if (!regimentInfo) return;
        if (data.empty()) {
            regimentInfo->avatar = {};
        } else {
            // Parsed into a local first, so unreadable JSON is logged and the present avatar stays
            // as it was. An empty `data` is no error and resets the avatar to its default.
            auto avatar = engine::json::FromJson<RegimentAvatar>(data);
            if (!avatar.Ok()) {
                engine::Log::Error("战团徽章读取失败：" + avatar.Error());
                return;
            }
            regimentInfo->avatar = avatar.Get();
        }
        if (hub) hub->Refresh();
    } else if (command == "quit") {
        if (!regimentInfo) return;
        std::shared_ptr<Proto::RegimentMemberInfo> member = regimentInfo->FindMember(data);
        if (!member) return;
        // Removes by pointer, not by uid. The local `member` keeps the record alive past the
        // removal, so it can still be compared with the chief's below.
        std::erase(regimentInfo->members, member);
        // The chief who left no longer leads; the post is vacant until a take-over.
        if (member == chiefCommanderMemberInfo) chiefCommanderMemberInfo.reset();
        if (auto* members = ShownRegimentSubPanel<RegimentMemberPanel>(hub)) members->Reload();
    } else if (command == "modifyInternalNotice") {
        if (!regimentInfo) return;
        regimentInfo->internalNotice = data;
        if (hub) hub->Refresh();
    } else if (command == "modifyName") {
        if (!regimentInfo) return;
        regimentInfo->name = data;
        if (hub) hub->Refresh();
    } else if (command == "activityPoint") {
        // Parsed before anything is touched, so a malformed number leaves the old points in place.
        // The value is the new total, not a difference.
        const std::optional<int> points = RegimentPushInt(data);
        if (!regimentInfo || !points) return;
        regimentInfo->activityPoint = *points;
        if (auto* build = ShownRegimentSubPanel<RegimentBuildPanel>(hub)) build->Refresh();
    } else if (command == "changeRole") {
        const std::optional<int> role = RegimentPushInt(data);
        if (!role || !selfMemberInfo) return;
        selfMemberInfo->role = static_cast<Proto::RegimentRole>(*role);
        if (selfMemberInfo->role == Proto::RegimentRole::ChiefCommander) {
            // The player's own record is never demoted by their own promotion.
            if (chiefCommanderMemberInfo && chiefCommanderMemberInfo != selfMemberInfo)
                chiefCommanderMemberInfo->role = Proto::RegimentRole::DeputyCommander;
            // After a promotion both statics point at one record, so a second push of the same
            // role finds them equal and demotes nobody.
            chiefCommanderMemberInfo = selfMemberInfo;
        }
        if (!hub) return;
        // The sub-panels are closed on any role change, up or down, so none stays open in the
        // state it had for the former role.
        hub->HideAllSubPanels();
        hub->Refresh();
    } else if (command == "levelUpBuild") {
        const std::optional<RegimentLevelUpBuild> levelUp = RegimentPushLevelUp(data);
        // A building outside the eight is no building of this regiment.
        if (!regimentInfo || !levelUp || levelUp->build < 0 || levelUp->build > static_cast<int>(RegimentBuild::训练计划)) return;
        // Points and level arrive as absolute values and are stored as they are, so receiving the
        // same push twice gives the same state.
        regimentInfo->activityPoint = levelUp->activityPoint;
        regimentInfo->buildLevelDict[static_cast<RegimentBuild>(levelUp->build)] = levelUp->level;
        if (auto* build = ShownRegimentSubPanel<RegimentBuildPanel>(hub)) build->Refresh();
        // The hub's face shows the regiment's level too.
        if (hub) hub->Refresh();
    } else if (command == "disband" || command == "remove") {
        // A removal counts only when it names this player; one about another member, or one before
        // any game data, changes nothing. A disband ignores `data`.
        if (command == "remove" && (!GameData::current || data != GameData::current->uid)) return;
        // The id, the regiment and both member pointers are cleared together. The member pointers
        // share ownership, so one left set would keep a record of the former regiment alive and in
        // use.
        selfRegimentData().regimentId = std::string();
        regimentInfo.reset();
        selfMemberInfo.reset();
        chiefCommanderMemberInfo.reset();
        if (!hub) return;
        HintMessagePanel::Error(command == "disband" ? "您所在的战团已解散" : "您已被移出战团");
        hub->Refresh();
    }
}

}  // namespace game
