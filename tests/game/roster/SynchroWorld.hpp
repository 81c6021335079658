// The member panel's synchro tab against the local backend: the client and the backend start from one
// game state, so after each step the test can compare the stored state with the client's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/screen/Display.hpp"
#include "game/data/GameData.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/roster/MemberGridView.hpp"
#include "game/roster/SynchroMemberCell.hpp"
#include "game/roster/SynchroPage.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

class SynchroWorld : public testsupport::ScreenWorldTest {
protected:
    // Members "a" (rarity 4, level 5) and "b" (rarity 4, level 1), a million gold, 100000 books and
    // `extra`'s keys over them ("mainTeam": uuids of the main team's first slots).
    void Serve(const std::string& extra = "{}");
    // The backend alone takes `extra`'s keys: its state then disagrees with the client's.
    void StoreOnly(const std::string& extra);
    boost::json::object Stored();
    // The parameter records of the synchro `operation` calls, in order.
    std::vector<std::string> SynchroCalls(const char* operation) const;
    // Opens the member panel on its synchro tab.
    game::SynchroPage* OpenSynchro();
    void TapOk(const std::string& pathOrLabel);
    void Tap(const engine::Component* c) { TapOk(engine::Display::PathOf(c->GetGameObject())); }
    // Taps the open message box's confirm button.
    void Confirm();
    // The cell drawn for slot `slot`, scrolled into view.
    game::SynchroMemberCell* CellOf(game::SynchroPage* page, int slot);

    std::optional<backend::EntryService> entry;
};
