// Decoding of the function-call envelope: the Base64 text of the encrypted parameter record.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

// Turns the envelope text into the parameter record's JSON text; nothing when it does not decode.
using EnvelopeDecoder = std::function<std::optional<std::string>(std::string_view envelope)>;

// Takes the envelope text as the JSON text itself: for tests that script plain parameters.
EnvelopeDecoder PlainEnvelopeDecoder();

}  // namespace backend
