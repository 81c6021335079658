/*
 * Registers the administrator commands with the main console and runs them as coroutines. A typed
 * command passes through the handler built in Register, which starts the matching method under
 * DebugConsoleGuard and returns without waiting. Most methods send a record to the backend's
 * "admin" function, wait for the reply and, on success, either change the local game data to match
 * or fetch it anew through ReloadData. GameData::current is a shared pointer-like global that can
 * be null, so code that uses it directly checks it first. Start and OnDestroy pair the
 * registration with the component's life.
 */
#include "game/debug/DebugConsoleCommands.hpp"

#include <exception>
#include <stdexcept>

#include "engine/console/Console.hpp"
#include "engine/console/LogWindow.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/json/BigInteger.hpp"
#include "engine/json/Json.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/app/TimeManager.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/debug/BattleTestEnemyConfig.hpp"
#include "game/debug/DebugPanel.hpp"
#include "game/driving/garage/CoreRDPanel.hpp"
#include "game/driving/garage/GaragePanel.hpp"
#include "game/modes/edge_zone/EdgeZonePanel.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/sdk/PushManager.hpp"
#include "game/shop/AdSDK.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
// Hands Reset to the engine's reset registry. The teams, the flag and the records are static, so
// destroying a component does not clear them.
const engine::ResetHook s_DebugConsoleCommandsReset{"DebugConsoleCommands", &DebugConsoleCommands::Reset};

// One backend function serves these commands; the `command` member of the record selects the
// operation.
constexpr const char* ADMIN = "admin";

// The parameter record of an "admin" call: `command` first, then the given members.
class DebugCommandRecord {
public:
    // Builds the JSON text piece by piece. For example, DebugCommandRecord("addItem").Int("id",
    // 7).Int("count", 2) produces {"command":"addItem","id":7,"count":2}.
    explicit DebugCommandRecord(const std::string& command) { Text("command", command); }
    DebugCommandRecord& Int(const char* key, long long value) { return Raw(key, std::to_string(value)); }
    DebugCommandRecord& Text(const char* key, const std::string& value) {
        return Raw(key, engine::json::ToJson(value));
    }
    // The closing brace goes into the returned copy only, so the stored text stays open and can
    // still take further members.
    JsonTree Tree() const { return JsonTree{m_Text + "}"}; }

private:
    DebugCommandRecord& Raw(const char* key, const std::string& json) {
        // The text starts as a lone "{", so a size above 1 means that a member is already present
        // and a comma is needed. Keys are written through ToJson too, which takes care of quoting.
        // Duplicate keys are not detected.
        m_Text += (m_Text.size() > 1 ? "," : "") + engine::json::ToJson(std::string(key)) + ":" + json;
        return *this;
    }
    std::string m_Text = "{";
};

engine::Task<TcbUtil::JObjectResponse> DebugCallAdmin(const DebugCommandRecord& record) {
    // This is a plain function that returns the call's task, not a coroutine. The record is read
    // while the call is being made, so callers may pass a temporary.
    return TcbUtil::CallFunctionAsync(ADMIN, record.Tree(), true, true);
}

// Runs a command to its end; an exception inside it ends only that command.
engine::Task<void> DebugConsoleGuard(engine::Task<void> task, std::string name) {
    try {
        // Both parameters are taken by value, so the task and the name live in this coroutine's
        // frame after the console handler has returned.
        co_await task;
    } catch (const std::exception& e) {
        engine::Log::Exception(name + ": " + e.what());
    }
}

// The backend's own message is logged in both cases; only the log level tells success from
// failure.
void DebugLogReply(bool ok, const std::string& msg) {
    if (ok) engine::Log::Info(msg);
    else engine::Log::Error(msg);
}

const engine::ArgSpec DEBUG_INT(const char* name) { return {name, engine::ArgKind::Int32, {}}; }
const engine::ArgSpec DEBUG_TEXT(const char* name) { return {name, engine::ArgKind::String, {}}; }
}  // namespace

// Dropping the records here does not hurt later tests, since each test battle loads the table
// again before it builds a team.
void DebugConsoleCommands::Reset() {
    isBlueTeamConfigured = false;
    allies = {};
    enemies = {};
    s_BattleTestEnemyConfigs.clear();
}

// OnDestroy removes commands by this list, so a command added to Register must be named here as
// well or its handler stays in the console. A name with several forms, such as "addItem", is
// listed once.
const std::vector<std::string>& DebugConsoleCommands::CommandNames() {
    static const std::vector<std::string> names = {
        "addGold",   "addBadge",   "addUSTC",         "addSTC",        "addSTE",           "addItem",
        "addEquipment", "addMember", "clearMembers",  "addExpBook",    "reloadData",       "resetData",
        "adTest",    "jumpLevel",  "setForceGuideIndex", "pushTest",   "addCommanderExp",  "finishCoreRD",
        "addCar",    "finishDailyMission", "exclusiveBoost", "battleTest", "setSynchroLevel",
        "teamEquipmentPullFull"};
    return names;
}

// Checks the text before handing it to the big-integer parser. "+120" becomes "120" and is
// accepted, "-7" keeps its sign, and "1.5" fails at the point. The length is not limited, so
// values beyond 64 bits pass.
BigInteger DebugConsoleCommands::ParseCount(const std::string& text) {
    std::string digits = text;
    if (!digits.empty() && digits.front() == '+') digits.erase(0, 1);
    const std::size_t start = !digits.empty() && digits.front() == '-' ? 1 : 0;
    // At least one digit must follow the sign, so an empty text and a lone "-" are rejected before
    // the loop runs.
    bool plain = digits.size() > start;
    for (std::size_t i = start; i < digits.size() && plain; ++i) plain = digits[i] >= '0' && digits[i] <= '9';
    if (!plain) throw std::invalid_argument("not a decimal integer: \"" + text + "\"");
    return engine::json::ParseBigInteger(digits);
}

void DebugConsoleCommands::Start() {
    // Registering twice would add each form a second time, so a repeated start does nothing.
    if (m_Registered) return;
    Register(engine::Console::Main());
    m_Registered = true;
}

void DebugConsoleCommands::OnDestroy() {
    // An instance that never registered must not remove names from the shared console, because
    // they could belong to another instance.
    if (!m_Registered) return;
    for (const std::string& name : CommandNames()) engine::Console::Main().Unregister(name);
    m_Registered = false;
}

// Forms sharing a name differ in their number of arguments. The index passed to a.Int or a.Text is
// the position in that form's argument list, so the two must be changed together.
void DebugConsoleCommands::Register(engine::Console& console) {
    // The handlers outlive this call, so they hold a Ref that can be tested instead of the raw
    // `this`.
    engine::Ref<DebugConsoleCommands> self(this);
    // Each handler starts its command and returns; the command reports in the log.
    auto run = [self](const char* name, auto start) {
        // Success here means only that the command was started. The arguments are read while
        // `start` runs and are passed on by value, so the coroutine does not depend on `a` after
        // the handler returns.
        return [self, name, start](const engine::TypedArgs& a) -> engine::CommandResult {
            if (!self) return {false, std::string(name) + ": the console is gone"};
            DebugConsoleGuard(start(*self, a), name).Forget();
            return {true, {}};
        };
    };
    using C = DebugConsoleCommands;
    using A = engine::TypedArgs;
    // The count is taken as text because gold is a BigInteger; an Int32 argument would stop at
    // 2147483647.
    console.AddForm("addGold", "添加金币", {DEBUG_TEXT("count")},
                    run("addGold", [](C& c, const A& a) { return c.AddGold(a.Text(0)); }));
    console.AddForm("addBadge", "添加雪狐徽章", {DEBUG_INT("count")},
                    run("addBadge", [](C& c, const A& a) { return c.AddSnowFoxBadge(a.Int(0)); }));
    console.AddForm("addUSTC", "添加未净化的时空结晶", {DEBUG_INT("count")},
                    run("addUSTC", [](C& c, const A& a) { return c.AddUSTC(a.Int(0)); }));
    console.AddForm("addSTC", "添加时空结晶", {DEBUG_INT("count")},
                    run("addSTC", [](C& c, const A& a) { return c.AddSTC(a.Int(0)); }));
    console.AddForm("addSTE", "添加时空能量", {DEBUG_INT("count")},
                    run("addSTE", [](C& c, const A& a) { return c.AddSTE(a.Int(0)); }));
    // This form leaves the count to AddItem's default of 1.
    console.AddForm("addItem", "添加道具", {DEBUG_INT("id")},
                    run("addItem", [](C& c, const A& a) { return c.AddItem(a.Int(0)); }));
    console.AddForm("addItem", "添加道具", {DEBUG_INT("id"), DEBUG_INT("count")},
                    run("addItem", [](C& c, const A& a) { return c.AddItem(a.Int(0), a.Int(1)); }));
    console.AddForm("addEquipment", "添加装备", {DEBUG_INT("id"), DEBUG_INT("rarity")},
                    run("addEquipment", [](C& c, const A& a) { return c.AddEquipment(a.Int(0), a.Int(1)); }));
    console.AddForm("addMember", "添加队员", {DEBUG_INT("id")},
                    run("addMember", [](C& c, const A& a) { return c.AddMember(a.Int(0)); }));
    console.AddForm("addMember", "添加队员", {DEBUG_INT("id"), DEBUG_INT("rarity")},
                    run("addMember", [](C& c, const A& a) { return c.AddMember(a.Int(0), a.Int(1)); }));
    console.AddForm("clearMembers", "清空队员", {}, run("clearMembers", [](C& c, const A&) { return c.ClearMembers(); }));
    console.AddForm("addExpBook", "添加训练书", {DEBUG_TEXT("count")},
                    run("addExpBook", [](C& c, const A& a) { return c.AddExpBook(a.Text(0)); }));
    console.AddForm("reloadData", "重新加载数据", {}, run("reloadData", [](C& c, const A&) { return c.ReloadData(); }));
    console.AddForm("resetData", "重置所有数据", {}, run("resetData", [](C& c, const A&) { return c.ResetData(); }));
    // The choice is read as an integer and cast to SkipType, so the words must stay in the order
    // of the enum's values: None 0, First 1, All 2.
    console.AddForm("resetData", "重置所有数据",
                    {engine::ArgSpec{"skipType", engine::ArgKind::Choice, {"None", "First", "All"}}},
                    run("resetData", [](C& c, const A& a) { return c.ResetData(static_cast<SkipType>(a.Int(0))); }));
    console.AddForm("adTest", "广告测试", {}, run("adTest", [](C& c, const A&) { return c.AdTest(); }));
    console.AddForm("jumpLevel", "跳关", {DEBUG_INT("chapter"), DEBUG_INT("level")},
                    run("jumpLevel", [](C& c, const A& a) { return c.JumpLevel(a.Int(0), a.Int(1)); }));
    console.AddForm("jumpLevel", "跳关", {DEBUG_INT("chapter"), DEBUG_INT("level"), DEBUG_INT("timelineLevel")},
                    run("jumpLevel", [](C& c, const A& a) { return c.JumpLevel(a.Int(0), a.Int(1), a.Int(2)); }));
    console.AddForm("setForceGuideIndex", "设置强制引导当前进度", {DEBUG_INT("index")},
                    run("setForceGuideIndex", [](C& c, const A& a) { return c.SetForceGuideIndex(a.Int(0)); }));
    console.AddForm("pushTest", "推送测试", {DEBUG_INT("delaySeconds")},
                    run("pushTest", [](C& c, const A& a) { return c.PushTest(a.Int(0)); }));
    console.AddForm("addCommanderExp", "添加指挥官经验", {DEBUG_INT("count")},
                    run("addCommanderExp", [](C& c, const A& a) { return c.AddCommanderExp(a.Int(0)); }));
    console.AddForm("finishCoreRD", "完成所有核心研发任务", {},
                    run("finishCoreRD", [](C& c, const A&) { return c.FinishCoreRD(); }));
    console.AddForm("addCar", "添加车辆", {DEBUG_INT("id")}, run("addCar", [](C& c, const A& a) { return c.AddCar(a.Int(0)); }));
    console.AddForm("finishDailyMission", "完成所有日常任务", {},
                    run("finishDailyMission", [](C& c, const A&) { return c.FinishDailyMission(); }));
    console.AddForm("exclusiveBoost", "专属收集进度推进", {DEBUG_INT("minutes")},
                    run("exclusiveBoost", [](C& c, const A& a) { return c.ExclusiveBoost(a.Int(0)); }));
    console.AddForm("battleTest", "战斗测试场景", {DEBUG_TEXT("redTeam")},
                    run("battleTest", [](C& c, const A& a) { return c.BattleTest(a.Text(0)); }));
    // With two lists the blue team comes first; with one list the argument is the red team.
    console.AddForm("battleTest", "战斗测试场景", {DEBUG_TEXT("blueTeam"), DEBUG_TEXT("redTeam")},
                    run("battleTest",
                        [](C& c, const A& a) { return c.BattleTestConfiguredBlueTeam(a.Text(0), a.Text(1)); }));
    console.AddForm("setSynchroLevel", "设置时空同步等级", {DEBUG_INT("level")},
                    run("setSynchroLevel", [](C& c, const A& a) { return c.SetSynchroLevel(a.Int(0)); }));
    console.AddForm("teamEquipmentPullFull", "出战队伍装备拉满", {},
                    run("teamEquipmentPullFull", [](C& c, const A&) { return c.TeamEquipmentPullFull(); }));
}

// ---- grants

engine::Task<void> DebugConsoleCommands::AddGold(std::string count) {
    const BigInteger amount = ParseCount(count);  // throws before anything is sent
    auto call = DebugCallAdmin(DebugCommandRecord("addGold").Text("count", count));
    TcbUtil::JObjectResponse r = co_await call;
    DebugLogReply(r.succeed(), r.msg);
    if (r.succeed()) DataBridge::AddGold(amount, true);
}

engine::Task<void> DebugConsoleCommands::AddExpBook(std::string count) {
    const BigInteger amount = ParseCount(count);
    auto call = DebugCallAdmin(DebugCommandRecord("addExpBook").Text("count", count));
    TcbUtil::JObjectResponse r = co_await call;
    DebugLogReply(r.succeed(), r.msg);
    // The data is looked up after the reply, not before the wait, because a reload in the meantime
    // can have replaced it.
    if (r.succeed() && GameData::current) GameData::current->expBook += amount;
}

engine::Task<void> DebugConsoleCommands::AddSnowFoxBadge(int count) {
    // The backend's command name differs from the console's "addBadge", so a rename on one side
    // must not be copied blindly to the other.
    auto call = DebugCallAdmin(DebugCommandRecord("addSnowFoxBadge").Int("count", count));
    TcbUtil::JObjectResponse r = co_await call;
    DebugLogReply(r.succeed(), r.msg);
    if (r.succeed()) DataBridge::AddSnowFoxBadge(count, true);
}

engine::Task<void> DebugConsoleCommands::AddUSTC(int count) {
    auto call = DebugCallAdmin(DebugCommandRecord("addUSTC").Int("count", count));
    TcbUtil::JObjectResponse r = co_await call;
    DebugLogReply(r.succeed(), r.msg);
    // This amount is written straight into the game data instead of through DataBridge, hence the
    // null check here.
    if (r.succeed() && GameData::current) GameData::current->unpurifiedSpaceTimeCrystal += count;
}

engine::Task<void> DebugConsoleCommands::AddSTC(int count) {
    auto call = DebugCallAdmin(DebugCommandRecord("addSTC").Int("count", count));
    TcbUtil::JObjectResponse r = co_await call;
    DebugLogReply(r.succeed(), r.msg);
    if (r.succeed()) DataBridge::AddSpaceTimeCrystal(count, true);
}

engine::Task<void> DebugConsoleCommands::AddSTE(int count) {
    auto call = DebugCallAdmin(DebugCommandRecord("addSTE").Int("count", count));
    TcbUtil::JObjectResponse r = co_await call;
    DebugLogReply(r.succeed(), r.msg);
    if (r.succeed()) DataBridge::AddSpaceTimeEnergy(count, true);
}

engine::Task<void> DebugConsoleCommands::AddCommanderExp(int count) {
    auto call = DebugCallAdmin(DebugCommandRecord("addCommanderExp").Int("count", count));
    TcbUtil::JObjectResponse r = co_await call;
    DebugLogReply(r.succeed(), r.msg);
    // The old value is read after the reply, so experience gained while waiting is kept. With 300
    // now and a count of 50, the new value is 350.
    if (r.succeed()) DataBridge::commanderExp.SetValue(DataBridge::commanderExp.Value() + count);
}

// The backend creates the item and returns it. The local side adds that returned object and does
// not build one from the id.
engine::Task<void> DebugConsoleCommands::AddItem(int id, int count) {
    auto call = TcbUtil::CallFunctionAsync<std::shared_ptr<ItemDataBase>>(
        ADMIN, DebugCommandRecord("addItem").Int("id", id).Int("count", count).Tree());
    JsonResponse<std::shared_ptr<ItemDataBase>> r = co_await call;
    DebugLogReply(r.succeed(), r.msg.value_or(""));
    if (r.succeed() && r.data) DataBridge::AddItem(r.data, true);
}

engine::Task<void> DebugConsoleCommands::AddEquipment(int id, int rarity) {
    auto call = TcbUtil::CallFunctionAsync<std::shared_ptr<EquipmentDataBase>>(
        ADMIN, DebugCommandRecord("addEquipment").Int("id", id).Int("rarity", rarity).Tree());
    JsonResponse<std::shared_ptr<EquipmentDataBase>> r = co_await call;
    DebugLogReply(r.succeed(), r.msg.value_or(""));
    // Equipment is added as an item through its base type, so it takes the same path as AddItem. A
    // success without data changes nothing locally.
    if (r.succeed() && r.data) DataBridge::AddItem(std::shared_ptr<ItemDataBase>(r.data), true);
}

engine::Task<void> DebugConsoleCommands::AddMember(int id) {
    // No rarity member is sent at all in this form, which leaves the choice to the backend.
    return AddMemberAsync(DebugCommandRecord("addMember").Int("id", id).Tree().text);
}

engine::Task<void> DebugConsoleCommands::AddMember(int id, int rarity) {
    return AddMemberAsync(DebugCommandRecord("addMember").Int("id", id).Int("rarity", rarity).Tree().text);
}

// Shared end of both AddMember forms. The finished JSON text is passed by value, so it stays valid
// in this coroutine while the call is pending.
engine::Task<void> DebugConsoleCommands::AddMemberAsync(std::string params) {
    auto call = TcbUtil::CallFunctionAsync<std::shared_ptr<CharacterData>>(ADMIN, JsonTree{params});
    JsonResponse<std::shared_ptr<CharacterData>> r = co_await call;
    // A success without a character is treated as a failure, since there would be nothing to add
    // to the roster.
    if (!r.succeed() || !r.data) {
        engine::Log::Error(r.msg.value_or(""));
        co_return;
    }
    DataBridge::AddCharacters({r.data});
    engine::Log::Info("队员添加成功");
}

engine::Task<void> DebugConsoleCommands::ClearMembers() {
    auto call = DebugCallAdmin(DebugCommandRecord("clearMembers"));
    TcbUtil::JObjectResponse r = co_await call;
    DebugLogReply(r.succeed(), r.msg);
    if (!r.succeed() || !GameData::current) co_return;
    // The list is emptied before the notifier reports, so listeners that read it in response see
    // no members.
    GameData::current->characterDatas.clear();
    DataBridge::characterDataNotifier.Report();
}

engine::Task<void> DebugConsoleCommands::AddCar(int id) {
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>(ADMIN, DebugCommandRecord("addCar").Int("id", id).Tree());
    JsonResponse<RewardResponse> r = co_await call;
    if (!r.succeed()) {
        engine::Log::Info(r.msg.value_or(""));
        co_return;
    }
    // The response is shared because the hide callback needs it after this coroutine has ended.
    // Only `data` is moved out; the message is still read below.
    auto rewards = std::make_shared<RewardResponse>(std::move(r.data));
    auto show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* panel = co_await show;
    if (panel) {
        panel->SetRewards(rewards->rewards);
        // The rewards are applied once on either path: after the panel has been hidden if it could
        // be shown, or at once if it could not.
        UIPanelExtension::OnHideEnded(panel, [rewards] { Reward::ApplyLocal(rewards->rewards, &rewards->itemDatas, false); });
    } else {
        Reward::ApplyLocal(rewards->rewards, &rewards->itemDatas, false);
    }
    engine::Log::Info(r.msg.value_or(""));
}

// ---- state

engine::Task<void> DebugConsoleCommands::ReloadData() {
    auto call = TcbUtil::CallFunctionAsync<std::shared_ptr<GameData>>("fetchGameData", nullptr);
    JsonResponse<std::shared_ptr<GameData>> r = co_await call;
    // On failure the current data and scene are left as they are.
    if (!r.succeed() || !r.data) {
        HintMessagePanel::Error(Tr(r.msg.value_or("")));
        co_return;
    }
    // The new data must be in place before the scene is loaded again, so that the scene is built
    // from it. References into the old game data should not be used past this point.
    GameData::LoadCurrent(r.data);
    SceneLoader::LoadScene(SceneLoader::currentSceneName(), {}, true);
}

// Only opens the confirmation box and then ends. The reset itself runs from the box's callback, so
// declining sends nothing.
engine::Task<void> DebugConsoleCommands::ResetData(SkipType skipType) {
    if (auto* panel = UIManager::FindPanel<DebugPanel>()) panel->HideDebugConsole();
    engine::Ref<DebugConsoleCommands> self(this);
    MessageBox::Show("重置所有数据", "确认要重置所有数据吗？", [self, skipType] {
        if (!self) return;
        // A coroutine lambda with captures would lose them once the callback's local lambda is
        // destroyed. This one captures nothing and takes the skip type as a parameter, which is
        // copied into the coroutine's frame.
        auto confirmed = [](SkipType skip) -> engine::Task<void> {
            auto call = DebugCallAdmin(DebugCommandRecord("resetData").Int("skipType", static_cast<int>(skip)));
            TcbUtil::JObjectResponse r = co_await call;
            if (!r.succeed()) {
                HintMessagePanel::Error(Tr(r.msg));
                co_return;
            }
            SceneLoader::LoadScene("Home", {}, true);
            engine::Log::Info("数据重置完成");
        };
        // The guard of the typed command has finished by the time the user confirms, so the
        // confirmed part needs its own to have its exceptions logged.
        DebugConsoleGuard(confirmed(skipType), "resetData").Forget();
    });
    co_return;
}

engine::Task<void> DebugConsoleCommands::JumpLevel(int chapter, int level) {
    if (!GameData::current) co_return;
    // This reference serves only to build the record before the first wait. It must not be used
    // after it, as the current data can be replaced meanwhile.
    const GameData& data = *GameData::current;
    // Without a timeline level from the user, the current one is sent along, so the backend
    // receives the same members as from the three-argument form.
    auto call = DebugCallAdmin(DebugCommandRecord("jumpLevel")
                                   .Int("chapter", chapter)
                                   .Int("level", level)
                                   .Int("timeline", data.currentTimeline)
                                   .Int("timelineLevel", data.currentTimelineLevel()));
    TcbUtil::JObjectResponse r = co_await call;
    if (!r.succeed()) {
        engine::Log::Info("跳关失败");
        co_return;
    }
    engine::Log::Info("跳关至" + std::to_string(chapter) + "-" + std::to_string(level));
    // The reload is awaited, so an exception in it reaches this command's guard and is logged
    // under "jumpLevel".
    auto reload = ReloadData();
    co_await reload;
}

engine::Task<void> DebugConsoleCommands::JumpLevel(int chapter, int level, int timelineLevel) {
    if (!GameData::current) co_return;
    auto call = DebugCallAdmin(DebugCommandRecord("jumpLevel")
                                   .Int("chapter", chapter)
                                   .Int("level", level)
                                   .Int("timeline", GameData::current->currentTimeline)
                                   .Int("timelineLevel", timelineLevel));
    TcbUtil::JObjectResponse r = co_await call;
    if (!r.succeed()) {
        engine::Log::Info("跳关失败");
        co_return;
    }
    // For chapter 3, level 5 and timeline level 2 the log shows "3-5 +2".
    engine::Log::Info("跳关至" + std::to_string(chapter) + "-" + std::to_string(level) + " +" +
                      std::to_string(timelineLevel));
    auto reload = ReloadData();
    co_await reload;
}

engine::Task<void> DebugConsoleCommands::SetForceGuideIndex(int index) {
    auto call = DebugCallAdmin(DebugCommandRecord("setForceGuideIndex").Int("index", index));
    TcbUtil::JObjectResponse r = co_await call;
    if (!r.succeed()) {
        engine::Log::Info("设置失败");
        co_return;
    }
    engine::Log::Info("强制引导当前索引：" + std::to_string(index));
    // The index is not written locally; the reload brings it in together with the rest of the
    // data.
    auto reload = ReloadData();
    co_await reload;
}

engine::Task<void> DebugConsoleCommands::SetSynchroLevel(int level) {
    auto call = DebugCallAdmin(DebugCommandRecord("setSynchroLevel").Int("level", level));
    TcbUtil::JObjectResponse r = co_await call;
    if (!r.succeed()) {
        HintMessagePanel::Info(r.msg);
        co_return;
    }
    if (!GameData::current) co_return;
    // Mirrored by hand, without a reload: first the shared level, then the level of each member in
    // a synchro slot. A slot whose id finds no character is skipped.
    GameData::current->synchroLevel = level;
    for (const auto& [slot, uuid] : GameData::current->synchroMembers)
        if (auto member = DataBridge::FindCharacterByUUID(uuid)) member->level = level;
}

engine::Task<void> DebugConsoleCommands::TeamEquipmentPullFull() {
    auto call = DebugCallAdmin(DebugCommandRecord("teamEquipmentPullFull"));
    TcbUtil::JObjectResponse r = co_await call;
    if (!r.succeed()) {
        HintMessagePanel::Info(r.msg);
        co_return;
    }
    // The reply is not used to update the equipment, so the changed pieces arrive through a full
    // reload.
    auto reload = ReloadData();
    co_await reload;
}

engine::Task<void> DebugConsoleCommands::FinishCoreRD() {
    auto call = DebugCallAdmin(DebugCommandRecord("finishCoreRD"));
    TcbUtil::JObjectResponse r = co_await call;
    if (r.succeed() && GameData::current) {
        const auto now = TimeManager::GameClockNow();
        // Setting the finish time to the current game clock makes each running entry due now. The
        // clock is read once, so all entries get the same time.
        for (auto& [slot, info] : GameData::current->garageData.refitData.coreRDInfoDict) info.finishTime = now;
        GaragePanel* garage = nullptr;
        // The open panel shows the old times until it is refreshed. A garage that is closed, or
        // one whose research panel is hidden, is left alone.
        if (UIManager::IsPanelShow<GaragePanel>(garage) && garage)
            if (auto* coreRD = garage->GetComponentInChildren<CoreRDPanel>(); coreRD && coreRD->isShow())
                coreRD->Refresh();
    }
    engine::Log::Info(r.msg);
}

engine::Task<void> DebugConsoleCommands::FinishDailyMission() {
    auto call = DebugCallAdmin(DebugCommandRecord("finishDailyMission"));
    TcbUtil::JObjectResponse r = co_await call;
    if (r.succeed() && GameData::current)
        for (int key = 0; key <= 9; ++key) GameData::current->flags.dailyMissionProgressDict[key] = 1;
    engine::Log::Info(r.msg);
}

engine::Task<void> DebugConsoleCommands::ExclusiveBoost(int minutes) {
    // Tested before the backend is called, so a collection that is not running gets a hint and no
    // request is sent.
    if (!GameData::current || !GameData::current->exclusiveCollectData.IsRunning()) {
        HintMessagePanel::Info(EXCLUSIVE_NOT_STARTED);
        co_return;
    }
    auto call = DebugCallAdmin(DebugCommandRecord("exclusiveBoost").Int("minutes", minutes));
    TcbUtil::JObjectResponse r = co_await call;
    if (r.succeed() && GameData::current) {
        // Progress counts from the start time, so the boost moves the start back. A start at 12:00
        // boosted by 30 minutes becomes 11:30, and at 12:10 the elapsed time is 40 minutes instead
        // of 10.
        GameData::current->exclusiveCollectData.startTime -= std::chrono::minutes(minutes);
        EdgeZonePanel* zone = nullptr;
        // Entering the zone again makes an open panel pick up the moved start time.
        if (UIManager::IsPanelShow<EdgeZonePanel>(zone) && zone) zone->EnterZone(EdgeZoneType::专属收集);
    }
    engine::Log::Info(r.msg);
}

// ---- tests

engine::Task<void> DebugConsoleCommands::AdTest() {
    // The command ends as soon as the ad has been requested; the callback logs the outcome later.
    // No admin record is sent by this test.
    AdSDK::PlayRewardVideoAd(
        [](bool success, const std::string& error) {
            if (success) engine::Log::Info("激励视频广告播放完成");
            else engine::Log::Error(error);
        },
        "测试");
    co_return;
}

engine::Task<void> DebugConsoleCommands::PushTest(int delaySeconds) {
    const PushManager::DeviceType device = PushManager::deviceType();
    // A device without a registration id sends an empty text instead of leaving the member out.
    const std::string regId = PushManager::regId().value_or("");
    // Both values are logged before the call, so they can be read even when the push fails.
    engine::Log::Info("deviceType:" + EnumName(device));
    engine::Log::Info("regId:" + regId);
    auto call = DebugCallAdmin(DebugCommandRecord("pushNotification")
                                   .Text("title", "你好吗")
                                   .Text("content", "我很好")
                                   .Int("delaySeconds", delaySeconds)
                                   .Int("deviceType", static_cast<int>(device))
                                   .Text("regId", regId));
    TcbUtil::JObjectResponse r = co_await call;
    // Success means that the backend accepted the request; the notification itself is due after
    // the delay and is not awaited here.
    if (r.succeed()) engine::Log::Info("推送成功");
    else engine::Log::Info("推送失败：" + r.msg);
}

}  // namespace game
