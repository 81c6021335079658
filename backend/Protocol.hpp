// What every route of the local backend shares: the reply object, request paths and bodies, and
// the JSON texts passed through as they came (numbers included: integers past 64 bits and
// exponents past a double's range reach the client untouched).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/object.hpp>

namespace backend {

// {"code", "message", "requestId", "data"}; `dataJson` is a JSON text, copied with its number
// texts as they are. An empty code means success.
std::string Reply(const std::string& code, const std::string& message, std::string_view dataJson,
                  const std::string& requestId);

// The message of a failure whose detail went to the server log: it names only the request.
std::string InternalError(const std::string& requestId);

// The JSON text again in compact form with every number text kept; nothing when it is not JSON.
std::optional<std::string> CompactJson(std::string_view text);

// The member `key` of a JSON object text as compact JSON (numbers kept); nothing when the text is
// not an object or lacks the member.
std::optional<std::string> MemberJson(std::string_view objectText, std::string_view key);

// A string member as its text, any other member as its JSON text (numbers as written); empty when
// missing or null.
std::string MemberText(std::string_view objectText, std::string_view key);

// Request bodies whose numbers the backend only compares or counts with.
std::optional<boost::json::object> ParseObject(std::string_view text);

// Path segments, percent-decoded; empty segments are skipped.
std::vector<std::string> SplitPath(std::string_view path);

// The token of an "Authorization: Bearer <token>" value; empty for any other value.
std::string_view BearerToken(std::string_view authorization);

}  // namespace backend
