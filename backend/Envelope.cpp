/*
 * Supplies a pass-through decoder that yields a value for any text.
 */
#include "backend/Envelope.hpp"

namespace backend {

EnvelopeDecoder PlainEnvelopeDecoder() {
    return [](std::string_view envelope) { return std::optional<std::string>(std::string(envelope)); };
}

}  // namespace backend
