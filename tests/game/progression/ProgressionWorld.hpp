// Test world for the progression features: the screen world with a content folder of its own (the
// packaged tables, overwritten by the ones a test writes) and, on demand, the local backend's entry
// service keeping the player's state against those same tables.
#pragma once

#include <optional>
#include <string>

#include "backend/EntryService.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace testsupport {

class ProgressionWorld : public ScreenWorldTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes "Configs/<name>.json" for the client and the backend alike.
    void WriteTable(const std::string& name, const std::string& rows);
    // Starts the entry service with `stateJson` as the player's stored game state.
    void ServeState(const std::string& stateJson);
    // Steps until no progress upload waits for its answer.
    void SettleUploads();
    // The stored state as the client would fetch it.
    std::string StoredState();

    std::optional<backend::EntryService> entry;
};

}  // namespace testsupport
