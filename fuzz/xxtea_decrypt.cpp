// Decrypts arbitrary bytes: the first bytes are the key, the rest the ciphertext.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/crypto/Xxtea.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::crypto::Xxtea;
    const std::span<const std::uint8_t> input(data, size);
    const std::size_t keySize = std::min(size, Xxtea::KEY_SIZE);
    const auto key = input.first(keySize);
    const auto cipher = input.subspan(keySize);

    // Random bytes almost never decrypt, so the input also serves as plain text.
    const auto roundTrip = Xxtea::Decrypt(Xxtea::Encrypt(cipher, key), key);
    if (!roundTrip || !std::equal(roundTrip->begin(), roundTrip->end(), cipher.begin(), cipher.end())) std::abort();

    const auto plain = Xxtea::Decrypt(cipher, key);
    if (!plain) return 0;
    // Whatever decrypts must encrypt back to the same words, the padding bytes aside.
    if (plain->size() > cipher.size() || plain->size() + 8 <= cipher.size()) std::abort();
    const auto again = Xxtea::Decrypt(Xxtea::Encrypt(*plain, key), key);
    if (!again || *again != *plain) std::abort();
    return 0;
}
