// Arbitrary frames as a client's chat line to the backend's relay: the reader either refuses the
// frame or gives a line of a known channel with a text of 1 to 4096 bytes.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "backend/ChatLine.hpp"
#include "fuzz/Require.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so that any read past the frame is caught by the sanitizer.
    const std::vector<std::uint8_t> frame(data, data + size);
    try {
        const backend::ChatLine line = backend::ChatDecode(frame);
        fuzzsupport::Require(line.channel >= 0 && line.channel <= 4);
        fuzzsupport::Require(!line.msg.empty() && line.msg.size() <= 4096);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
