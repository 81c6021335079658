// The matching service's reply applied to a text, and the local detector on arbitrary text: a reply
// on valid UTF-8 either fails cleanly or gives valid UTF-8, and masking never changes a text's UTF-16 length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "engine/text/Utf.hpp"
#include "game/account/IllegalWordDetection.hpp"
#include "game/ui/CommonUtils.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool s_Loaded = [] {
        game::IllegalWordDetection::Init({"abc", "x", "坏人", "longwordhere"});
        return true;
    }();
    (void)s_Loaded;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first line is the text, the rest the reply body.
    const std::size_t cut = input.find('\n');
    const std::string text(input.substr(0, cut));
    const std::string body(cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1));
    try {
        const auto reply = game::CommonUtils::ApplyMatchReply(text, body, "*");
        if (reply.data && engine::text::IsValidUtf8(text) && !engine::text::IsValidUtf8(*reply.data)) std::abort();
    } catch (const std::exception&) {}
    try {
        const std::string masked = game::IllegalWordDetection::Filter(text, "*");
        if (engine::text::Utf16Length(masked) != engine::text::Utf16Length(text)) std::abort();
    } catch (const std::exception&) {}
    return 0;
}
