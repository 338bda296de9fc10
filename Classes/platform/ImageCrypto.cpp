/*
 * Turns an encrypted file into plain bytes in memory: the file is read whole, its blocks are
 * decrypted, and the padding is cut off. The functions keep no state between calls. Failures take
 * two routes: an unreadable file gives an empty vector, while a bad length or an OpenSSL error
 * throws.
 */
#include "ImageCrypto.h"

#include <openssl/evp.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace {

// Also serves as the key length, since AES-128 has 16-byte keys and 16-byte blocks.
constexpr std::size_t AES_BLOCK = 16;

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

}  // namespace

ImageKey AssembleImageKey(std::uint64_t high, std::uint64_t low) {
    ImageKey key{};
    for (int i = 0; i < 8; ++i) {
        // Byte 0 takes the top eight bits (shift 56) and byte 7 the lowest (shift 0), so a high
        // half of 0x0102030405060708 gives 1, 2, ... 8 on any machine's byte order.
        key[i] = static_cast<unsigned char>(high >> (56 - 8 * i));
        key[8 + i] = static_cast<unsigned char>(low >> (56 - 8 * i));
    }
    return key;
}

std::vector<unsigned char> aes_ecb_decrypt(const std::vector<unsigned char>& data, const std::vector<unsigned char>& key) {
    if (key.size() != AES_BLOCK) throw std::invalid_argument("Key must be 16 bytes long for AES-128.");
    if (data.size() % AES_BLOCK != 0) throw std::invalid_argument("Ciphertext length must be a multiple of 16.");

    std::vector<unsigned char> plain(data.size());
    if (!data.empty()) {
        // ECB with padding off decrypts every block on its own; the padding
        // rule below is more lenient than OpenSSL's own check.
        std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
        int written = 0;
        if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr) != 1 ||
            EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1 ||
            EVP_DecryptUpdate(ctx.get(), plain.data(), &written, data.data(), static_cast<int>(data.size())) != 1 ||
            static_cast<std::size_t>(written) != data.size())
            throw std::runtime_error("AES-128 decryption failed.");
    }

    if (!plain.empty()) {
        // With 32 bytes ending in 5, 27 remain; an ending of 0 or 17 keeps all 32.
        unsigned p = plain.back();
        if (p >= 1 && p <= AES_BLOCK) plain.resize(plain.size() - p);
    }
    return plain;
}

std::vector<unsigned char> readBinaryFileAndDecypt(const std::string& fullPath, const ImageKey& key) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return {};
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return aes_ecb_decrypt(data, std::vector<unsigned char>(key.begin(), key.end()));
}
