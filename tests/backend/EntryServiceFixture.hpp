// A signed-in player of the entry service over the fixtures and a table folder of the test's own:
// the tables a test writes are read when `Start` builds the service.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/Envelope.hpp"
#include "backend/LocalBackend.hpp"

// Level L to L + 1 costs 100 L gold and L books a member level-up; levels past the table cost as its
// last row.
inline constexpr const char* LEVEL_UP_COSTS = R"([{"level":1,"gold":"100","expBook":1},{"level":2,"gold":200,"expBook":2},
  {"level":3,"gold":"300","expBook":3}])";

class EntryServiceFixture : public ::testing::Test {
protected:
    explicit EntryServiceFixture(const std::string& folder)
        : configs(std::filesystem::temp_directory_path() / (folder + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(configs);
    }
    void Start() {
        server.emplace(backend::BackendOptions{.fixtureDir = FIXTURES, .decoder = backend::PlainEnvelopeDecoder()});
        entry.emplace(*server, FIXTURES, configs.string());
        env = entry->Servers().at(0).envId;
        const auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/auth/signin", "", "application/json",
                                                   R"({"ticket":")" + server->IssueTicket(env, "u1") + "\"}");
        token = std::string(boost::json::parse(reply.body).at("data").at("accessToken").as_string());
    }
    void TearDown() override {
        entry.reset();
        server.reset();
        std::filesystem::remove_all(configs);
    }
    void Write(const std::string& name, const std::string& rows) {
        std::ofstream(configs / (name + ".json"), std::ios::binary | std::ios::trunc) << rows;
    }
    // The function's own reply {"code", "msg", "data"}.
    boost::json::object Call(const std::string& function, const std::string& params) {
        auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/functions/" + function, "Bearer " + token,
                                             "application/json",
                                             boost::json::serialize(boost::json::object{{"data", params}}));
        EXPECT_EQ(reply.status, 200);
        return boost::json::parse(reply.body).at("data").as_object();
    }
    boost::json::object State() { return Call("fetchGameData", "{}").at("data").as_object(); }
    static bool Succeeded(const boost::json::object& reply) { return reply.at("code").as_int64() == 1; }

    static constexpr const char* FIXTURES = "assets/Backend";
    std::filesystem::path configs;
    std::optional<backend::LocalBackend> server;
    std::optional<backend::EntryService> entry;
    std::string env, token;
};
