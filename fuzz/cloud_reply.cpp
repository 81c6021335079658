// Arbitrary bytes as a cloud reply. The game's typed read of {"code","msg","data"} fails with a reason
// or gives a record; protected numbers and item records (named by "$type") also write and read back
// the same. The cloud client's reading of {"code","message","requestId","data"} for each of its calls
// fails with a reason or gives what it keeps: function data and documents as JSON text, a signed-in
// user's tokens, an added id, a count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/cloud/CloudApp.hpp"
#include "engine/json/Json.hpp"
#include "engine/json/Value.hpp"
#include "fuzz/JsonRoundTrip.hpp"
#include "fuzz/Require.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/net/JsonResponse.hpp"
#include "game/net/MongoDBDateTimeConverter.hpp"
#include "game/net/SimpleResponse.hpp"
#include "game/net/SpecialNumberConverter.hpp"

namespace fuzzreply {
using fuzzsupport::Require;

// Every kind the number converter reads, and the item records the type binder names.
struct Numbers {
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    bool flag = false;
    float ratio = 0;
    boost::multiprecision::cpp_int gold;
    std::vector<std::shared_ptr<game::ItemDataBase>> items;
};
BOOST_DESCRIBE_STRUCT(Numbers, (), (i32, u32, i64, u64, flag, ratio, gold, items))
ENGINE_JSON_FIELDS(Numbers, engine::json::With<game::SpecialNumberConverter>(&Numbers::i32),
                   engine::json::With<game::SpecialNumberConverter>(&Numbers::u32),
                   engine::json::With<game::SpecialNumberConverter>(&Numbers::i64),
                   engine::json::With<game::SpecialNumberConverter>(&Numbers::u64),
                   engine::json::With<game::SpecialNumberConverter>(&Numbers::flag),
                   engine::json::With<game::SpecialNumberConverter>(&Numbers::ratio),
                   engine::json::With<game::SpecialNumberConverter>(&Numbers::gold))

// A reply record with a database date: that converter only reads.
struct Dated {
    std::string uid;
    game::DateTimeOffset createTime{};
    Numbers numbers;
};
BOOST_DESCRIBE_STRUCT(Dated, (), (uid, createTime, numbers))
ENGINE_JSON_FIELDS(Dated, engine::json::With<game::MongoDBDateTimeConverter>(&Dated::createTime))
bool IsJson(const std::string& text, bool array) {
    engine::json::Document document;
    std::string error;
    return document.Parse(text, 64, error) && (!array || document.Root().IsArray());
}

// A status-200 reply is never a transport error; a reply that is not read says why.
void CheckRead(const engine::cloud::CloudResult& r) {
    Require(r.httpStatus == 200 && !r.IsTransportError());
    Require((r.errorKind == engine::cloud::ErrorKind::Protocol) == !r.error.empty());
}

void CheckCloudClient(std::string text) {
    const engine::cloud::ReplyReadings r = engine::cloud::ReadReplies(std::move(text));
    using Results = std::initializer_list<const engine::cloud::CloudResult*>;
    for (const auto* result : Results{&r.function, &r.signIn, &r.refresh, &r.signOut, &r.add, &r.documents, &r.count})
        CheckRead(*result);
    if (r.function.Ok() && r.function.data) Require(IsJson(*r.function.data, false));
    if (r.documents.Ok()) Require(IsJson(r.documents.documents, true));
    // A sign-in or refresh that succeeds leaves the client signed in.
    if (r.signIn.Ok())
        Require(!r.signInTokens.uid.empty() && !r.signInTokens.accessToken.empty() &&
                !r.signInTokens.refreshToken.empty());
    if (r.refresh.Ok()) Require(!r.refreshTokens.accessToken.empty() && !r.refreshTokens.refreshToken.empty());
    if (r.add.Ok()) Require(!r.add.id.empty());
}
}  // namespace fuzzreply

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzzreply::CheckCloudClient(std::string(text));
    std::string error;

    game::JsonResponse<fuzzreply::Dated> dated;
    if (!game::JsonResponse<fuzzreply::Dated>::TryRead(text, dated, error) && error.empty()) std::abort();

    error.clear();
    game::SimpleResponse simple;
    if (!engine::json::FromJsonInto(text, simple, error, game::JsonDefaults::Settings()) && error.empty()) std::abort();

    error.clear();
    game::JsonResponse<std::string> plain;
    if (!game::JsonResponse<std::string>::TryRead(text, plain, error) && error.empty()) std::abort();

    return fuzzsupport::CheckJsonRoundTrip<game::JsonResponse<fuzzreply::Numbers>>(data, size,
                                                                                   game::JsonDefaults::Settings());
}
