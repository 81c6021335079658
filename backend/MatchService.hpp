// The sensitive-word matching service of the local backend: GET /test/matchService.do with the
// text, the pinyin flag, the application id and the signature MD5(secret + text).
#pragma once

#include <string>
#include <vector>

#include "backend/LocalBackend.hpp"

namespace backend {

inline constexpr const char* MATCH_SERVICE_PATH = "/test/matchService.do";

// A refused signature answers 403; otherwise an object of {"startPos", "endPos"} records (inclusive
// UTF-16 indexes), one per occurrence of a word, keyed "0", "1", ... in text order. ASCII capitals
// match their lower-case words. Pinyin matching has no stand-in: the flag is accepted and ignored.
GetHandler MakeMatchService(std::string secret, const std::vector<std::string>& words);

}  // namespace backend
