// The entry service's handlers stay with the server after the service goes: they refuse from then on.
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

class EntryServiceLifetimeTest : public EntryServiceFixture {
protected:
    EntryServiceLifetimeTest() : EntryServiceFixture("entry-lifetime") {}
    // The server's envelope code of a call ("" for a call that reached its function and returned).
    std::string LifetimeCallCode(const std::string& function, const std::string& params) {
        auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/functions/" + function, "Bearer " + token,
                                             "application/json", json::serialize(json::object{{"data", params}}));
        const json::value body = json::parse(reply.body);
        const json::value* code = body.as_object().if_contains("code");
        return code && code->is_string() ? std::string(code->as_string()) : "<no code>";
    }
};

TEST_F(EntryServiceLifetimeTest, CallsAfterTheServiceWasDestroyedAreRefusedByTheServer) {
    Start();
    entry->SetGameData("u1", R"({"topChapter":2,"topLevel":5})");
    struct Case {
        const char* function;
        const char* params;
    } cases[] = {
        {"fetchGameData", "{}"},
        {"data", R"({"command":"uploadCMInfo","chapter":1,"page":1})"},
        {"account", R"({"command":"fetchServerList"})"},
        {"activity", R"({"command":"limitedHire","operation":"fetchDuration"})"},
    };
    for (const Case& c : cases) EXPECT_NE(LifetimeCallCode(c.function, c.params), "FUNCTION_ERROR") << c.function;
    entry.reset();
    for (const Case& c : cases) EXPECT_EQ(LifetimeCallCode(c.function, c.params), "FUNCTION_ERROR") << c.function;
}

}  // namespace
