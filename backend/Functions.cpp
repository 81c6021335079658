/*
 * Routes calls to registered handlers by function and command. Call serves a signed-in user and
 * Serve an HTTP service; both decode the envelope and pass it to Dispatch, which checks rights,
 * runs the handler and reports failure through a code that stays empty on success. One mutex
 * guards the decoder, the handlers and the admins, and is released before a decoder or handler
 * runs.
 */
#include "backend/Functions.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>

#include "backend/DocumentStore.hpp"
#include "backend/Protocol.hpp"
#include "engine/core/Log.hpp"
#include "engine/text/Utf.hpp"

namespace backend {

std::string CallContext::Param(const std::string& key) const { return MemberText(params, key); }

void Functions::SetDecoder(EnvelopeDecoder decoder) {
    std::lock_guard lock(m_Mutex);
    m_Decoder = std::move(decoder);
}

void Functions::Register(const std::string& function, const std::string& command, FunctionHandler handler,
                         Right right) {
    std::lock_guard lock(m_Mutex);
    // Registering the same pair again replaces the earlier handler and its right.
    m_Handlers[{function, command}] = {std::move(handler), right};
}

void Functions::SetAdmin(const std::string& uid, bool admin) {
    std::lock_guard lock(m_Mutex);
    if (admin) m_Admins.insert(uid);
    else m_Admins.erase(uid);
}

bool Functions::IsAdmin(const std::string& uid) const {
    std::lock_guard lock(m_Mutex);
    return m_Admins.count(uid) > 0;
}

// Returns a copy, so decoding runs without the lock and a later SetDecoder does not disturb it.
EnvelopeDecoder Functions::Decoder() const {
    std::lock_guard lock(m_Mutex);
    return m_Decoder;
}

std::optional<std::string> Functions::Fixture(const std::string& function, const std::string& command) const {
    const std::string name = command.empty() ? "default" : command;
    // Both names become parts of a path, so they are checked before the path is built.
    if (m_FixtureDir.empty() || !DocumentStore::ValidName(function) || !DocumentStore::ValidName(name))
        return std::nullopt;
    std::ifstream in(std::filesystem::path(m_FixtureDir) / function / (name + ".json"), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Functions::Dispatch(CallContext ctx, bool httpService, const std::string& requestId, std::string& code,
                                std::string& message) {
    auto params = ParseObject(ctx.params);
    if (!params) {
        code = "INVALID_PARAM";
        message = "parameters are not a JSON object";
        return {};
    }
    // The command inside the parameters replaces the caller's; without one, the context keeps what
    // it came with.
    if (auto* c = params->if_contains("command"); c && c->is_string()) ctx.command = std::string(c->as_string());
    std::optional<Handler> handler;
    {
        std::lock_guard lock(m_Mutex);
        ctx.isAdmin = m_Admins.count(ctx.uid) > 0;
        auto it = m_Handlers.find({ctx.function, ctx.command});
        // A handler registered with an empty command takes the commands that have none of their
        // own, and still sees the requested one in ctx.command.
        if (it == m_Handlers.end()) it = m_Handlers.find({ctx.function, ""});
        // Copied, so the handler runs outside the lock and a long call does not block the others.
        if (it != m_Handlers.end()) handler = it->second;
    }
    // Stands before the lookup result is used, so a caller without the right gets the same answer
    // whether or not the command exists.
    if (ctx.function == "admin" && !ctx.isAdmin) {
        code = "PERMISSION_DENIED";
        message = "not allowed";
        return {};
    }
    if (!handler) {
        // A fixture answers for a user's function: never without a token.
        if (auto fixture = httpService ? std::nullopt : Fixture(ctx.function, ctx.command)) return *fixture;
        code = "FUNCTION_NOT_FOUND";
        message = "no function " + ctx.function;
        return {};
    }
    // Admin functions need the admin right whatever they were registered with.
    Right right = ctx.function == "admin" ? Right::Admin : handler->right;
    // A service call reaches only Public handlers, even for an admin function. A user's call is
    // stopped only by the Admin right.
    if ((httpService && right != Right::Public) || (!httpService && right == Right::Admin && !ctx.isAdmin)) {
        code = "PERMISSION_DENIED";
        message = "not allowed";
        return {};
    }
    try {
        return handler->fn(ctx);
    } catch (const std::exception& e) {
        // The detail stays in the server log; the client gets the request id to quote.
        engine::Log::Error("backend " + requestId + ": function " + ctx.function + " failed: " + e.what());
        code = "FUNCTION_ERROR";
        message = InternalError(requestId);
        return {};
    }
}

std::string Functions::Call(const std::string& env, const std::string& uid, const std::string& function,
                            std::string_view body, const std::string& requestId) {
    auto request = ParseObject(body);
    auto* data = request ? request->if_contains("data") : nullptr;
    if (!data || !data->is_string()) return Reply("INVALID_PARAM", "missing data", "null", requestId);
    EnvelopeDecoder decoder = Decoder();
    auto params = decoder ? decoder(std::string_view(data->as_string())) : std::nullopt;
    if (!params) return Reply("INVALID_PARAM", "envelope does not decode", "null", requestId);
    std::string code, message;
    std::string result = Dispatch(CallContext{env, uid, false, function, "", *params}, false, requestId, code, message);
    // The code decides, not the result, since a handler may return an empty text without an error.
    if (!code.empty()) return Reply(code, message, "null", requestId);
    // The return value goes out with its number texts as the function wrote them.
    auto value = CompactJson(result);
    // A handler that returns no valid JSON is reported as failed, because its text becomes part of
    // the reply.
    if (!value) return Reply("FUNCTION_ERROR", "function returned no JSON", "null", requestId);
    return Reply("", "", *value, requestId);
}

// Runs without a uid and maps the codes to HTTP: 404 for an unknown function, 403 for a denied
// one, 400 for the rest, a handler that threw included.
Functions::ServiceReply Functions::Serve(const std::string& env, const std::string& function, std::string_view envelope,
                                         const std::string& contentType, const std::string& requestId) {
    auto fail = [](int status, const std::string& msg) {
        return ServiceReply{
            status, boost::json::serialize(boost::json::object{{"code", 0}, {"msg", engine::text::SanitizeUtf8(msg)}})};
    };
    EnvelopeDecoder decoder = Decoder();
    auto params = decoder ? decoder(envelope) : std::nullopt;
    if (!params) return fail(400, "envelope does not decode");
    std::string code, message;
    std::string result =
        Dispatch(CallContext{env, "", false, function, "", *params, contentType}, true, requestId, code, message);
    if (code == "FUNCTION_NOT_FOUND") return fail(404, message);
    if (code == "PERMISSION_DENIED") return fail(403, message);
    if (!code.empty()) return fail(400, message);
    // Unlike Call, this sends the handler's text as it is, with no reply record around it and no
    // JSON check.
    return {200, std::move(result)};
}

}  // namespace backend
