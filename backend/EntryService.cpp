/*
 * Builds the entry service from its fixtures, tables and stored states, and carries each
 * registered call from the server to its handler and back. A handler edits texts and records in
 * memory under m_Mutex, and the accessors it uses mark the touched players. Around it runs one
 * store transaction that writes the marked players and the changed parts, or, when something
 * throws, reloads memory from the store. The store's lock is taken before m_Mutex, so code that
 * holds m_Mutex must not start such a transaction.
 */
#include "backend/EntryService.hpp"

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <stdexcept>

#include <boost/json.hpp>

#include "backend/DocumentStore.hpp"
#include "backend/StateEdit.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SafeFile.hpp"

namespace backend {

namespace json = boost::json;

namespace {

constexpr std::size_t MAX_FIXTURE_BYTES = 4 << 20;
constexpr std::size_t MAX_DEVICE_ID_LENGTH = 128;

// Throws when the file cannot be read or is refused for its size, so a missing fixture ends the
// constructor instead of showing up in a later call.
std::string ReadFixture(const std::string& dir, const std::string& name) {
    engine::FileText file = engine::ReadRegularFile(dir + "/" + name, MAX_FIXTURE_BYTES);
    if (!file) throw std::runtime_error("fixture " + name + ": " + (file.error.empty() ? "missing" : file.error));
    return std::move(file.text);
}

std::string Ok(const json::value& data) {
    return json::serialize(json::object{{"code", 1}, {"msg", ""}, {"data", data}});
}
// A refusal is an ordinary reply, not an exception: what the handler changed before it is still
// committed. Check first and change afterwards, or throw to have the changes undone.
std::string Fail(const std::string& msg) { return json::serialize(json::object{{"code", 0}, {"msg", msg}}); }

// Unreadable parameters become an empty object here, so handlers see them as missing members.
json::object ParamsOf(const CallContext& c) {
    boost::system::error_code ec;
    json::value v = json::parse(c.params, ec);
    return !ec && v.is_object() ? v.as_object() : json::object{};
}

// A missing member, a text and a fraction, even 3.0, all read as 0, which callers take as not
// given.
std::int64_t IntOf(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    if (!v) return 0;
    if (v->is_int64()) return v->as_int64();
    if (v->is_uint64()) return static_cast<std::int64_t>(v->as_uint64());
    return 0;
}

std::string TextOf(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// Dotted version numbers compared part by part; a missing part counts 0.
bool OlderThan(const std::string& version, const std::string& minimum) {
    // Parts compare as numbers, not as text: 1.9 is older than 1.10, while 1.2 and 1.2.0 are equal
    // and so neither is older.
    std::istringstream a(version), b(minimum);
    std::string pa, pb;
    while (true) {
        const bool moreA = static_cast<bool>(std::getline(a, pa, '.'));
        const bool moreB = static_cast<bool>(std::getline(b, pb, '.'));
        if (!moreA && !moreB) return false;
        long va = 0, vb = 0;
        try {
            va = moreA ? std::stol(pa) : 0;
            vb = moreB ? std::stol(pb) : 0;
        } catch (const std::exception&) {
            return true;  // an unreadable version is not served
        }
        if (va != vb) return va < vb;
    }
}

// The names under which the store keeps the two kinds of player state; under another name the
// states of earlier runs would not be found.
constexpr const char* GAME_KIND = "game";
constexpr const char* ACCOUNT_KIND = "account";

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text does not loop. The searched text must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

// Puts the two outer layers around a handler: the check that the service still runs, and the
// transaction of Kept.
void EntryService::Serve(const std::string& function, const std::string& command, FunctionHandler fn) {
    // The life record is captured beside this, so a late call can see that the service has ended
    // before it touches any member.
    m_Server.Register(function, command, [this, life = m_Life.life, fn = std::move(fn)](const CallContext& c) {
        std::shared_lock lock(life->mutex);
        // The failure reaches the caller as the function's error.
        if (life->ended) throw std::runtime_error("the entry service was stopped");
        return Kept([&] { return fn(c); });
    });
}

// The first operation of a function and command registers one dispatcher for the pair; later ones
// only join the table it looks in. Naming the same operation again replaces the earlier handler.
void EntryService::ServeOperation(const std::string& function, const std::string& command, const std::string& operation,
                                  FunctionHandler fn) {
    // The closing space keeps a command from matching a longer one that begins alike.
    const std::string prefix = function + " " + command + " ";
    // Must be asked before the insertion below, after which an entry with this prefix always
    // exists.
    const bool first = std::none_of(m_Operations.begin(), m_Operations.end(),
                                    [&](const auto& entry) { return entry.first.starts_with(prefix); });
    m_Operations[prefix + operation] = std::move(fn);
    if (!first) return;
    Serve(function, command, [this, prefix, function, command](const CallContext& c) {
        Note(c);
        const std::optional<json::object> params = state::ParamsOf(c);
        const json::value* op = params ? params->if_contains("operation") : nullptr;
        const json::value* action = params ? params->if_contains("action") : nullptr;
        const std::string name = op && op->is_string() ? std::string(op->as_string()) : "";
        // Filled while the service is built, only read afterwards.
        auto it = m_Operations.find(prefix + name);
        // Only when the plain operation is not registered does the action count: operation "gift"
        // with action "send" is sought as "gift" and then as "gift/send".
        if (it == m_Operations.end() && action && action->is_string())
            it = m_Operations.find(prefix + name + "/" + std::string(action->as_string()));
        if (it != m_Operations.end()) return it->second(c);
        return state::Refuse(function + " " + command + ": unknown operation \"" + name + "\"");
    });
}

EntryService::EntryService(LocalBackend& server, std::string fixtureDir, std::string configDir,
                           std::optional<std::uint64_t> seed)
    : m_Server(server) {
    // A given seed makes the sequence of NextSeed repeatable from run to run; without one it
    // differs.
    m_Seed = seed ? *seed : std::random_device{}();
    m_ServerListReply = ReadFixture(fixtureDir, "account/fetchServerList.json");
    // Filled in once, so the server must already know its endpoint when the service is built.
    ReplaceAll(m_ServerListReply, "{endpoint}", server.Endpoint());
    m_GameDataTemplate = ReadFixture(fixtureDir, "fetchGameData/default.json");
    // What an earlier run kept.
    for (auto& [uid, text] : m_Server.Store().States(GAME_KIND)) {
        // Hashed before the next line moves the text away. The hash lets a later flush see that
        // the stored text is still current.
        m_SavedGameHash[uid] = std::hash<std::string>{}(text);
        m_GameData[uid] = std::move(text);
    }
    for (const auto& [uid, text] : m_Server.Store().States(ACCOUNT_KIND)) m_Accounts[uid] = AccountFromText(text);
    LoadPlayerFixtures(fixtureDir);
    RegisterGuide(fixtureDir);
    const std::string serverConfig = ReadFixture(fixtureDir, "server_config/main.json");

    // A list without data, servers or the expected kinds throws here, so a broken one keeps the
    // service from starting.
    const json::value list = json::parse(m_ServerListReply);
    for (const json::value& group : list.at("data").as_array())
        for (const json::value& s : group.at("servers").as_array()) {
            const json::object& o = s.as_object();
            m_Servers.push_back(
                {static_cast<int>(IntOf(o, "id")), static_cast<int>(IntOf(o, "status")), TextOf(o, "tcbEnvId")});
        }
    for (const Server& s : m_Servers) {
        m_Server.AddEnvironment(s.envId);
        try {
            m_Server.AddDocument(s.envId, "server_config", serverConfig);
        } catch (const std::exception&) {
            // A stored database keeps the document of an earlier run.
        }
    }

    auto reg = [this](const char* function, const char* command, std::function<std::string(const CallContext&)> fn) {
        // The call is noted before the handler runs, since both take m_Mutex in turn. Refused
        // calls are noted too.
        Serve(function, command, [this, fn](const CallContext& c) {
            Note(c);
            return fn(c);
        });
    };
    reg("account", "fetchServerList", [this](const CallContext&) { return m_ServerListReply; });
    reg("account", "setPrivacyPolicyAgreed", [this](const CallContext& c) {
        const json::object p = ParamsOf(c);
        const json::value* agreed = p.if_contains("agreed");
        if (!agreed || !agreed->is_bool()) return Fail("参数错误");
        std::lock_guard lock(m_Mutex);
        AccountOf(c.uid).privacyPolicyAgreed = agreed->as_bool();
        return Ok(nullptr);
    });
    reg("account", "viewPrivacyPolicy", [this](const CallContext& c) {
        std::lock_guard lock(m_Mutex);
        AccountOf(c.uid).privacyPolicyViewed = true;
        return Ok(nullptr);
    });
    // The caller is the token's user, whatever the record claims; the server must be open to it.
    reg("account", "connectToServer", [this](const CallContext& c) {
        const json::object p = ParamsOf(c);
        if (TextOf(p, "uid") != c.uid) return Fail("账号不匹配");
        const std::string envId = TextOf(p, "envId");
        const Server* target = nullptr;
        for (const Server& s : m_Servers)
            if (s.envId == envId) target = &s;
        if (!target) return Fail(SERVER_NOT_FOUND);
        std::string error;
        if (!Admit(target->id, c.isAdmin, error)) return Fail(error);
        return Ok(json::string(m_Server.IssueTicket(envId, c.uid)));
    });
    reg("fetchUserData", "", [this](const CallContext& c) {
        const json::object p = ParamsOf(c);
        std::lock_guard lock(m_Mutex);
        // Tested before the account is touched, so an outdated client leaves no account record
        // behind. With no minimum set each version passes.
        if (!m_MinimumVersion.empty() && OlderThan(TextOf(p, "clientVersion"), m_MinimumVersion))
            return Fail(VERSION_MISMATCH);
        Account& account = AccountOf(c.uid);
        // The account check with a server id is the durable memory of the player's choice.
        if (const int serverId = static_cast<int>(IntOf(p, "serverId")); serverId != 0) {
            std::string error;
            // Refused before the assignment, so the earlier choice stays.
            if (!Admit(serverId, c.isAdmin, error)) return Fail(error);
            account.serverId = serverId;
        }
        return Ok(json::object{{"uid", c.uid},
                               {"username", "player_" + c.uid},
                               {"avatar", "Avatar01"},
                               {"privacyPolicyViewed", account.privacyPolicyViewed},
                               {"privacyPolicyAgreed", account.privacyPolicyAgreed},
                               {"isAdmin", c.isAdmin},
                               {"serverId", account.serverId},
                               {"inviterCode", InviterCodeOf(c.uid)},
                               {"aaData", json::object{{"realName", account.realName}, {"idCard", account.idCard}, {"pi", account.pi}}}});
    });
    reg("fetchGameData", "", [this](const CallContext& c) {
        // The profile part may answer the call itself; this runs before m_Mutex is taken.
        if (auto profile = ProfileFetch(c)) return *profile;
        std::string data;
        std::chrono::system_clock::time_point now;
        {
            std::lock_guard lock(m_Mutex);
            auto it = m_GameData.find(c.uid);
            // A copy is taken under the lock and parsed after it, so other calls do not wait for
            // the parsing.
            data = it != m_GameData.end() ? it->second : TemplateOf(c.uid);
            StampCreateTime(c.uid, data);
            CountLoginDay(c.uid, data);
            now = Now();
        }
        json::value v = json::parse(data);
        json::object& o = v.as_object();
        StartCenterDay(o, now);
        o["_id"] = c.uid;
        // A userInfo that is missing or of another kind is replaced by an empty object. These
        // edits, like the _id above, go into the reply only and not into the stored text.
        json::object& info = o["userInfo"].is_object() ? o["userInfo"].as_object() : o["userInfo"].emplace_object();
        info["uid"] = c.uid;
        if (!info.contains("username")) info["username"] = "player_" + c.uid;
        return Ok(v);
    });
    // The online check of a signed-in client names its device; the latest device is kept. A rename
    // goes to the manual's signature rules.
    reg("data", "userInfo", [this](const CallContext& c) {
        const json::object p = ParamsOf(c);
        // Without a rename handler the call falls through to the next check and is refused as a
        // bad parameter.
        if (TextOf(p, "operation") == "rename" && m_Rename) return m_Rename(c);
        if (TextOf(p, "operation") != "checkDeviceId") return Fail(BAD_PARAMETER);
        const std::string device = TextOf(p, "deviceId");
        if (device.empty() || device.size() > MAX_DEVICE_ID_LENGTH) return Fail(BAD_PARAMETER);
        std::lock_guard lock(m_Mutex);
        m_Devices[c.uid] = device;
        return Ok("");
    });
    // Loads the devices of an earlier run and has later changes written along with the command
    // that made them.
    KeepTextMap("devices", m_Devices);
    RegisterBattle(ReadFixture(fixtureDir, "battle/waveRewards.json"));
    RegisterBattleFirstPass(fixtureDir);
    RegisterActivity(fixtureDir);
    // Without a directory of their own the tables lie beside the fixtures: for data/fixtures that
    // is data/Configs.
    const std::string tables = configDir.empty() ? fixtureDir + "/../Configs" : configDir;
    RegisterData(tables);
    RegisterWarehouse(tables);
    RegisterRoster(tables);
    RegisterMember(tables);
    RegisterPropulsion(tables);
    RegisterSynchro(tables);
    RegisterCombatLab(tables);
    RegisterPromotion(tables);
    RegisterDismissal(tables);
    RegisterEquipment(tables);
    RegisterTimePortal(tables);
    RegisterLimitedHire(tables);
    RegisterIntelligence(tables, fixtureDir);
    RegisterCommanderMission(fixtureDir, tables);
    RegisterSuit(tables);
    RegisterWorkshop(tables, fixtureDir);
    RegisterManual(tables);
    RegisterProps(tables);
    RegisterMissions(tables);
    RegisterGarage(tables, fixtureDir);
    RegisterEdgeZone(tables, fixtureDir);
    RegisterEliteBounty(fixtureDir);
    RegisterBattlePreview(fixtureDir);
    RegisterWorldBoss(fixtureDir);
    RegisterDriving();
    RegisterDrivingRepair(tables);
    RegisterAdPackage(tables);
    RegisterFastExplore(fixtureDir);
    RegisterDetectPlan(tables);
    RegisterFormulaSF(fixtureDir);
    RegisterTreasureBox(tables);
    RegisterEventMissions();
    RegisterArena(tables, fixtureDir);
    RegisterSpaceTime(tables);
    RegisterSpecialEvent(tables, fixtureDir);
    RegisterEventClaims(tables, fixtureDir);
    RegisterEventStores(tables, fixtureDir);
    RegisterEventBosses(tables, fixtureDir);
    RegisterActivityCenter(tables, fixtureDir);
    RegisterTravel(tables, fixtureDir);
    RegisterSOAMissions(tables, fixtureDir);
    RegisterLeaderboards(tables, fixtureDir);
    RegisterFestival(tables);
    RegisterAdmin(tables, fixtureDir);
    RegisterMail();
    RegisterLogistics();
    RegisterFriends();
    RegisterRegiment(fixtureDir);
    RegisterChat(fixtureDir);
    RegisterWelfare(tables);
    RegisterStore(tables);
    RegisterWelfarePages(tables);
    RegisterInvitation();
    RegisterMall(tables);
    RegisterRegimentMembership(tables);
    RegisterProfile(fixtureDir);
    RegisterRedPacket(fixtureDir);
    RegisterRegimentDaily(tables, fixtureDir);
    RegisterRegimentBuild(tables, fixtureDir);
}

// The file name without its extension is the player's uid: 1001.json is the template of player
// 1001. The default one is skipped because the constructor reads it separately.
void EntryService::LoadPlayerFixtures(const std::string& fixtureDir) {
    std::error_code ec;
    // With the error code an unreadable directory gives no templates instead of an exception.
    for (const auto& file : std::filesystem::directory_iterator(fixtureDir + "/fetchGameData", ec)) {
        const std::filesystem::path& path = file.path();
        if (path.extension() != ".json" || path.stem() == "default") continue;
        m_PlayerTemplates[path.stem().string()] = ReadFixture(fixtureDir, "fetchGameData/" + path.filename().string());
    }
}

// A player's own fixture goes before the state of a new account. Nothing is stored by asking;
// GameDataOf makes the copy that can be edited.
const std::string& EntryService::TemplateOf(const std::string& uid) const {
    auto it = m_PlayerTemplates.find(uid);
    return it != m_PlayerTemplates.end() ? it->second : NewAccountOf(uid);
}

// Returns the server, or null with the reason in error, which is left alone on success. It reads
// only the list filled by the constructor and so needs no lock.
const EntryService::Server* EntryService::Admit(int serverId, bool isAdmin, std::string& error) const {
    for (const Server& s : m_Servers) {
        if (s.id != serverId) continue;
        // Status -2 closes a server to all but admins; other values are let through here.
        if (s.status == -2 && !isAdmin) {
            error = SERVER_NOT_OPEN;
            return nullptr;
        }
        return &s;
    }
    error = SERVER_NOT_FOUND;
    return nullptr;
}

void EntryService::SetMinimumClientVersion(std::string version) {
    std::lock_guard lock(m_Mutex);
    m_MinimumVersion = std::move(version);
}

// Runs as a transaction like a served call, so the new state is stored too and not just held in
// memory. The empty text returned only satisfies Kept, which expects a reply.
void EntryService::SetGameData(const std::string& uid, std::string dataJson) {
    Kept([&] {
        std::lock_guard lock(m_Mutex);
        GameDataOf(uid) = std::move(dataJson);
        return std::string();
    });
}

std::vector<std::string> EntryService::Params(const std::string& name) const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> out;
    // Names are those Note records: the command for account calls, the function for others. So
    // "fetchServerList" finds the list calls, but a "data" call is found under "data". The oldest
    // calls may already have been dropped.
    for (const auto& [n, p] : m_Calls)
        if (n == name) out.push_back(p);
    return out;
}

std::uint64_t EntryService::NextSeed() {
    // Both halves of the seed and a running number go in, so successive calls give separate
    // streams, and the same seed with the same order of calls gives the same ones.
    std::seed_seq sequence{static_cast<std::uint32_t>(m_Seed), static_cast<std::uint32_t>(m_Seed >> 32),
                           static_cast<std::uint32_t>(++m_SeedStreams)};
    std::uint32_t words[2];
    sequence.generate(words, words + 2);
    return (static_cast<std::uint64_t>(words[0]) << 32) | words[1];
}

void EntryService::Note(const CallContext& c) {
    std::lock_guard lock(m_Mutex);
    constexpr std::size_t MAX_NOTED_RECORD = 64 << 10;
    // A call above 64 KiB (65536 bytes) is still recorded, but without its parameters, so one
    // large upload does not push out the other records.
    std::string params = c.params.size() <= MAX_NOTED_RECORD ? c.params : std::string();
    // Counted before the text is moved into the list; afterwards its size could not be relied on.
    m_CallBytes += params.size();
    m_Calls.emplace_back(c.function == "account" ? c.command : c.function, std::move(params));
    // Drops from the oldest until both limits hold, giving back the bytes of each dropped record
    // so that the sum stays true.
    while (m_Calls.size() > MAX_NOTED_CALLS || m_CallBytes > MAX_NOTED_BYTES) {
        m_CallBytes -= m_Calls.front().second.size();
        m_Calls.pop_front();
    }
}

// The counterpart of AccountFromText. A new account field has to be added to both, or it is lost
// at the next start and whenever a failed call is undone.
std::string EntryService::AccountText(const Account& a) {
    return json::serialize(json::object{{"serverId", a.serverId},
                                        {"privacyPolicyViewed", a.privacyPolicyViewed},
                                        {"privacyPolicyAgreed", a.privacyPolicyAgreed},
                                        {"realName", a.realName},
                                        {"idCard", a.idCard},
                                        {"pi", a.pi}});
}

// Unreadable text gives a default account, and a member of the wrong kind keeps or takes its
// default, so one damaged record does not stop the start.
EntryService::Account EntryService::AccountFromText(const std::string& text) {
    Account a;
    boost::system::error_code ec;
    const json::value v = json::parse(text, ec);
    if (ec || !v.is_object()) return a;
    const json::object& o = v.as_object();
    a.serverId = static_cast<int>(IntOf(o, "serverId"));
    if (const json::value* b = o.if_contains("privacyPolicyViewed"); b && b->is_bool()) a.privacyPolicyViewed = b->as_bool();
    if (const json::value* b = o.if_contains("privacyPolicyAgreed"); b && b->is_bool()) a.privacyPolicyAgreed = b->as_bool();
    a.realName = TextOf(o, "realName");
    a.idCard = TextOf(o, "idCard");
    a.pi = TextOf(o, "pi");
    return a;
}

// Call it with m_Mutex held. It creates a missing account and marks it as changed even if the
// caller only reads.
EntryService::Account& EntryService::AccountOf(const std::string& uid) {
    m_DirtyAccounts.insert(uid);
    return m_Accounts[uid];
}

std::string& EntryService::GameDataOf(const std::string& uid) {
    // The mark is what gets the text written, or put back after a failure; a change to m_GameData
    // without it would be skipped by both.
    m_DirtyGames.insert(uid);
    auto it = m_GameData.find(uid);
    if (it == m_GameData.end()) it = m_GameData.emplace(uid, TemplateOf(uid)).first;
    return it->second;
}

void EntryService::Keep(const std::string& kind, std::function<std::string()> save,
                        std::function<void(const std::string&)> load) {
    // Read before m_Mutex is taken, which keeps the order of locks.
    const std::map<std::string, std::string> stored = m_Server.Store().States(kind);
    std::lock_guard lock(m_Mutex);
    if (auto it = stored.find(""); it != stored.end()) load(it->second);
    KeptPart part{kind, std::move(save), std::move(load), 0, 0};
    // Hashed from what save gives after loading, not from the stored text, so a mere difference in
    // formatting does not count as a change.
    part.savedHash = std::hash<std::string>{}(part.save());
    m_Kept.push_back(std::move(part));
}

// The map is captured by reference and must outlive the service's calls.
void EntryService::KeepTextMap(const std::string& kind, std::map<std::string, std::string>& map) {
    Keep(
        kind,
        [&map] {
            json::object o;
            for (const auto& [key, text] : map) o[key] = text;
            return json::serialize(o);
        },
        [&map](const std::string& text) {
            // Loading also serves to undo a failed call, so entries added since the last save have
            // to go first.
            map.clear();
            const json::value v = json::parse(text);
            for (const auto& member : v.as_object())
                if (member.value().is_string()) map[std::string(member.key())] = std::string(member.value().as_string());
        });
}

// Expects m_Mutex held and an open transaction. The hashes of what is saved are not updated here,
// since the transaction can still fail.
void EntryService::FlushLocked(const std::set<std::string>& games, const std::set<std::string>& accounts) {
    DocumentStore& store = m_Server.Store();
    for (const std::string& uid : games) {
        auto it = m_GameData.find(uid);
        if (it == m_GameData.end()) continue;
        const std::size_t hash = std::hash<std::string>{}(it->second);
        // Many calls mark a player without changing the text; an equal hash saves the write.
        if (auto saved = m_SavedGameHash.find(uid); saved != m_SavedGameHash.end() && saved->second == hash) continue;
        store.PutState(GAME_KIND, uid, it->second);
    }
    for (const std::string& uid : accounts)
        if (auto it = m_Accounts.find(uid); it != m_Accounts.end()) store.PutState(ACCOUNT_KIND, uid, AccountText(it->second));
    // Parts carry no marks, so each is serialized after each command and written only when its
    // hash has changed. A large part therefore costs time in calls that never touch it.
    for (KeptPart& part : m_Kept) {
        const std::string text = part.save();
        part.pendingHash = std::hash<std::string>{}(text);
        if (part.pendingHash != part.savedHash) store.PutState(part.kind, "", text);
    }
}

// The body locks m_Mutex itself and must have let it go when it returns, since the flush takes it
// next. Its reply goes out only once the transaction has succeeded.
std::string EntryService::Kept(const std::function<std::string()>& body) {
    DocumentStore& store = m_Server.Store();
    // The store's lock first, then m_Mutex, in every command.
    std::unique_lock hold = store.Hold();
    std::set<std::string> games, accounts;
    std::string reply;
    try {
        store.Transact([&] {
            reply = body();
            std::lock_guard lock(m_Mutex);
            // Moved into locals outside the transaction, so the players concerned are still known
            // if the flush or the commit throws.
            games = std::move(m_DirtyGames);
            accounts = std::move(m_DirtyAccounts);
            m_DirtyGames.clear();
            m_DirtyAccounts.clear();
            FlushLocked(games, accounts);
        });
    } catch (...) {
        // Back to what the store holds: the kept texts, else the fixtures'.
        const auto storedGames = store.States(GAME_KIND);
        const auto storedAccounts = store.States(ACCOUNT_KIND);
        std::lock_guard lock(m_Mutex);
        // If the body threw, the marks are still in the members; if the flush did, they are in the
        // locals. The merge covers both.
        games.merge(m_DirtyGames);
        accounts.merge(m_DirtyAccounts);
        m_DirtyGames.clear();
        m_DirtyAccounts.clear();
        for (const std::string& uid : games) {
            if (auto it = storedGames.find(uid); it != storedGames.end()) m_GameData[uid] = it->second;
            else m_GameData.erase(uid);
        }
        for (const std::string& uid : accounts) {
            if (auto it = storedAccounts.find(uid); it != storedAccounts.end()) m_Accounts[uid] = AccountFromText(it->second);
            else m_Accounts.erase(uid);
        }
        for (KeptPart& part : m_Kept) {
            const auto stored = store.States(part.kind);
            if (auto it = stored.find(""); it != stored.end()) part.load(it->second);
        }
        // The caller still learns of the failure, now with the marked players back at their stored
        // state.
        throw;
    }
    // Only now the new texts are the stored ones.
    std::lock_guard lock(m_Mutex);
    // Had the hash been set during the flush, a failed commit would leave it naming a text that
    // was never stored, and the next write of the same text would be skipped.
    for (const std::string& uid : games)
        if (auto it = m_GameData.find(uid); it != m_GameData.end()) m_SavedGameHash[uid] = std::hash<std::string>{}(it->second);
    for (KeptPart& part : m_Kept) part.savedHash = part.pendingHash;
    return reply;
}

}  // namespace backend
