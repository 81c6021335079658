// Arbitrary parameter records for every game command of the entry service, through its dispatch as
// a signed-in player calls them: a bad record is refused with the function's own reply, never a
// crash, a command that throws, a server error or a reply that is not JSON.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/Envelope.hpp"
#include "backend/LocalBackend.hpp"
#include "engine/core/Log.hpp"
#include "fuzz/BackendToken.hpp"
#include "fuzz/Require.hpp"

namespace {

constexpr const char* FIXTURES = "assets/Backend";
constexpr const char* UID = "u1";
// A fresh service now and then, so the stored state of one run does not steer all later ones.
constexpr int RUNS_PER_SERVICE = 500;

struct Service {
    backend::LocalBackend server{backend::BackendOptions{.fixtureDir = FIXTURES,
                                                         .decoder = backend::PlainEnvelopeDecoder()}};
    backend::EntryService entry{server, FIXTURES};
    std::string env = entry.Servers().at(0).envId;
    std::string token = fuzzsupport::SignedInToken(server, env, UID);
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<Service> service;
    static int runs = 0;
    if (!service || ++runs % RUNS_PER_SERVICE == 0) {
        engine::Log::SetEcho(false);  // refused calls are logged
        service.reset();
        service = std::make_unique<Service>();
    }
    if (size == 0) return 0;
    // Byte 0: bit 0 makes the caller an administrator. Then the function's name up to the first
    // line break, and the parameter record.
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t cut = rest.find('\n');
    if (cut == std::string_view::npos) return 0;
    const std::string function(rest.substr(0, cut));
    if (function.empty() || function.find_first_of("/?#% ") != std::string::npos) return 0;
    const std::string params(rest.substr(cut + 1));
    service->server.SetAdmin(UID, (data[0] & 1) != 0);
    const backend::GetReply reply = service->server.HandleInProcess(
        "POST", "/v1/env/" + service->env + "/functions/" + function, "Bearer " + service->token, "application/json",
        boost::json::serialize(boost::json::object{{"data", params}}));
    fuzzsupport::Require(reply.status != 500);
    boost::system::error_code ec;
    const boost::json::value body = boost::json::parse(reply.body, ec);
    fuzzsupport::Require(!ec);
    // A command that throws answers with an internal error instead of saying what is wrong.
    const boost::json::object* top = body.if_object();
    const boost::json::value* code = top ? top->if_contains("code") : nullptr;
    fuzzsupport::Require(!code || !code->is_string() || code->as_string() != "FUNCTION_ERROR");
    return 0;
}
