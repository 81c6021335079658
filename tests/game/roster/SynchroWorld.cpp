/*
 * Sets up the client and a local backend with one shared game state and drives the synchro page as
 * a player would. Serve must come first: it loads the client's GameData and creates the backend
 * entry that the storing and call-reading helpers use. StoreOnly then lets the two sides differ on
 * purpose. OpenSynchro, CellOf and Confirm lead a test to the page, to a slot and through the
 * message box.
 */
#include "tests/game/roster/SynchroWorld.hpp"

#include "game/battle/BattleFieldType.hpp"
#include "game/ui/MessageBox.hpp"

namespace json = boost::json;

namespace {
// `state` with `extra`'s keys added or replaced.
json::object Over(json::object state, const std::string& extra) {
    // The parsed value needs a name: as_object refers into it, and a temporary could be gone
    // before the loop runs. Each key is replaced whole, so a given "synchroMembers" drops the
    // earlier slots instead of adding to them.
    const json::value changes = json::parse(extra);
    for (const auto& kv : changes.as_object()) state[kv.key()] = kv.value();
    return state;
}
}  // namespace

void SynchroWorld::Serve(const std::string& extra) {
    // Gold and books are strings, the other amounts whole numbers. An override must keep that
    // kind, or the typed reads below throw.
    const json::object state = Over(
        json::object{{"gold", "1000000"},
                     {"expBook", "100000"},
                     {"snowFoxBadge", 0},
                     {"spaceTimeCrystal", 0},
                     {"synchroLevel", 1},
                     {"synchroCapacity", 6},
                     {"characterDatas", json::parse(R"([{"uuid":"a","id":1001,"level":5,"rarity":4,"career":101},
                                                     {"uuid":"b","id":1001,"level":1,"rarity":4,"career":101}])")}},
        extra);
    // The client takes the same keys by hand: reading a whole game state is a heavy instantiation.
    auto data = std::make_shared<game::GameData>();
    data->gold = game::BigInteger(std::string(state.at("gold").as_string()));
    data->expBook = game::BigInteger(std::string(state.at("expBook").as_string()));
    data->snowFoxBadge = static_cast<int>(state.at("snowFoxBadge").as_int64());
    data->spaceTimeCrystal = static_cast<int>(state.at("spaceTimeCrystal").as_int64());
    data->synchroLevel = static_cast<int>(state.at("synchroLevel").as_int64());
    data->synchroCapacity = static_cast<int>(state.at("synchroCapacity").as_int64());
    for (const json::value& m : state.at("characterDatas").as_array()) {
        auto member = std::make_shared<game::CharacterData>();
        member->uuid = std::string(m.at("uuid").as_string());
        member->id = static_cast<int>(m.at("id").as_int64());
        member->level = static_cast<int>(m.at("level").as_int64());
        member->rarity = static_cast<int>(m.at("rarity").as_int64());
        member->career = static_cast<game::Career>(m.at("career").as_int64());
        data->characterDatas.push_back(member);
    }
    // Slots, finish times and the team have no defaults, so these keys may be missing and the
    // client's containers then stay empty.
    if (const json::value* slots = state.if_contains("synchroMembers"))
        for (const auto& kv : slots->as_object())
            data->synchroMembers[std::stoi(std::string(kv.key()))] = std::string(kv.value().as_string());
    // The time reader takes JSON text, so the parsed value is written out again with its quotes.
    if (const json::value* times = state.if_contains("synchroFinishTimes"))
        for (const auto& kv : times->as_object())
            data->synchroFinishTimes[std::stoi(std::string(kv.key()))] =
                engine::json::FromJsonOrThrow<game::DateTimeOffset>(json::serialize(kv.value()));
    if (const json::value* team = state.if_contains("mainTeam"))
        for (std::size_t i = 0; i < team->as_array().size(); ++i)
            data->battleTeamDict[game::BattleFieldType::主战场][i] = std::string(team->as_array()[i].as_string());
    game::GameData::LoadCurrent(data);
    // A new entry replaces the one of an earlier Serve, so its recorded calls do not carry over.
    // It then gets the same state as the client.
    entry.emplace(server, "assets/Backend");
    entry->SetGameData("u1", json::serialize(state));
}

// Changes the stored state and leaves GameData::current alone, so the client goes on with outdated
// values.
void SynchroWorld::StoreOnly(const std::string& extra) {
    entry->SetGameData("u1", json::serialize(Over(Stored(), extra)));
}

json::object SynchroWorld::Stored() { return json::parse(entry->StoredGameData("u1")).as_object(); }

std::vector<std::string> SynchroWorld::SynchroCalls(const char* operation) const {
    std::vector<std::string> calls;
    // Calls without an operation are passed over. The matching ones are returned as raw JSON text,
    // in their recorded order, for the caller to parse.
    for (const std::string& p : entry->Params("member")) {
        const json::value record = json::parse(p);
        if (const json::value* op = record.as_object().if_contains("operation"); op && *op == operation)
            calls.push_back(p);
    }
    return calls;
}

game::SynchroPage* SynchroWorld::OpenSynchro() {
    game::RegisterMemberContent();
    // Loading the box beforehand keeps that time out of the fixed half second that Confirm waits.
    EXPECT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
    auto* panel = Open<game::MemberPanel>();
    if (!panel) return nullptr;
    RunFor(0.5);
    TapOk(game::StringExtensions::Translate("同步"));
    RunFor(0.2);
    return panel->GetGameObject()->GetComponentInChildren<game::SynchroPage>();
}

void SynchroWorld::TapOk(const std::string& pathOrLabel) {
    const auto tapped = engine::Display::Tap(pathOrLabel);
    // ASSERT_TRUE leaves this function alone. The failure is recorded, but the calling test runs
    // on.
    ASSERT_TRUE(tapped.ok) << pathOrLabel << ": " << tapped.message << "\n" << engine::Display::Picture();
}

void SynchroWorld::Confirm() {
    // The box gets time to open before its button is looked up by label. Nothing waits for the
    // answer here, so callers follow up with Until.
    RunFor(0.5);
    TapOk(game::StringExtensions::Translate("确认"));
}

game::SynchroMemberCell* SynchroWorld::CellOf(game::SynchroPage* page, int slot) {
    // The grid is moved to the slot and its cells refreshed before the lookup. The result is null
    // if there is no cell at that index.
    page->m_MemberGridView->JumpToIndex(slot);
    page->m_MemberGridView->grid()->RefreshCells();
    engine::GameObject* go = page->m_MemberGridView->grid()->CellAt(slot);
    return go ? go->GetComponent<game::SynchroMemberCell>() : nullptr;
}
