// The typed result of every backend call (JsonResponse<T>), built from a cloud-function reply or an HTTP reply.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <boost/describe/class.hpp>

#include "engine/core/Operation.hpp"
#include "engine/json/Json.hpp"
#include "engine/net/HttpClient.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/net/SimpleResponse.hpp"

namespace game {

// A finished HTTP exchange as HttpClient hands it out.
using WebRequest = engine::Operation<engine::net::HttpResponse>::Ptr;

template <class T>
struct JsonResponse : SimpleResponse {
    JsonResponse& SetError(std::optional<std::string> error);
    JsonResponse& SetData(T value);
    static JsonResponse FromError(std::optional<std::string> error);
    // Never throws: a transport error, an error status or a body that does not fit T gives code 0.
    // Releases `request` (resets the handle) when `autoDisposeRequest` is true.
    static JsonResponse FromWebRequest(WebRequest& request, bool autoDisposeRequest = true);
    // The reply JSON {"code","msg","data"} read with the default settings; a text that does not fit
    // T, or that reads to nothing, fails with the reason in `error`.
    static bool TryRead(std::string_view text, JsonResponse& out, std::string& error);

    T data{};
    // Headers of the HTTP reply the record was built from (names in lower case); none for cloud calls.
    std::optional<std::map<std::string, std::string>> responseHeaders;

    BOOST_DESCRIBE_CLASS(JsonResponse, (SimpleResponse), (data), (), ())
};

// Message of a reply body that holds no record (empty, white space or the literal null).
inline constexpr const char* EMPTY_REPLY_MESSAGE = "服务器返回值为空";

// ---- Implementation

template <class T>
JsonResponse<T>& JsonResponse<T>::SetError(std::optional<std::string> error) {
    code = 0;
    msg = std::move(error);
    data = T{};
    return *this;
}

template <class T>
JsonResponse<T>& JsonResponse<T>::SetData(T value) {
    code = 1;
    data = std::move(value);
    return *this;
}

template <class T>
JsonResponse<T> JsonResponse<T>::FromError(std::optional<std::string> error) {
    JsonResponse response;
    response.SetError(std::move(error));
    return response;
}

namespace detail {
bool IsEmptyJson(std::string_view text);
}

template <class T>
bool JsonResponse<T>::TryRead(std::string_view text, JsonResponse& out, std::string& error) {
    if (detail::IsEmptyJson(text)) {
        error = EMPTY_REPLY_MESSAGE;
        return false;
    }
    JsonResponse read;
    if (!engine::json::FromJsonInto(text, read, error, JsonDefaults::Settings())) return false;
    out = std::move(read);
    return true;
}

template <class T>
JsonResponse<T> JsonResponse<T>::FromWebRequest(WebRequest& request, bool autoDisposeRequest) {
    JsonResponse response;
    const engine::net::HttpResponse& reply = request->Result();
    const std::string& body = reply.body;
    if (reply.result.error.empty()) {
        std::string error;
        if (!TryRead(body, response, error)) response.SetError(error);
    } else {
        response.SetError(body.empty() ? reply.result.error : reply.result.error + "\n" + body);
    }
    response.responseHeaders = reply.headers;
    if (autoDisposeRequest) request.reset();
    return response;
}

}  // namespace game
