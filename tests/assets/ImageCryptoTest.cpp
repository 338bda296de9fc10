/*
 * Checks AES-128 ECB decryption against ciphertext that OpenSSL makes on the spot, so no stored
 * test vectors are needed. The helpers build a predictable plaintext, encrypt it with or without
 * padding, and turn a thrown error into text that can be compared. Padded input covers the normal
 * round trip, while unpadded input lets a test choose the last plain byte and so decide what the
 * decryptor drops. The last test sends the same data through a temporary file.
 */
#include "ImageCrypto.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using Bytes = std::vector<unsigned char>;

const Bytes KEY = {0x6d, 0x6a, 0x2d, 0x69, 0x6d, 0x61, 0x67, 0x65, 0x73, 0x2d, 0x6b, 0x65, 0x79, 0x21, 0x30, 0x31};

// Reference encryption by OpenSSL itself; `pad` false leaves the blocks as given.
Bytes encrypt(const Bytes& plain, const Bytes& key, bool pad) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // Padding adds 1 to 16 bytes, so one spare block is always enough: 16 plain bytes become 32.
    Bytes out(plain.size() + 16);
    int n1 = 0, n2 = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key.data(), nullptr);
    // Without padding, the final step accepts whole blocks only, so callers that pass false give
    // 32 bytes.
    EVP_CIPHER_CTX_set_padding(ctx, pad ? 1 : 0);
    EVP_EncryptUpdate(ctx, out.data(), &n1, plain.data(), int(plain.size()));
    EVP_EncryptFinal_ex(ctx, out.data() + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    // Cuts the buffer to what was written: 17 padded bytes give 16 + 16 = 32 of the 33 reserved.
    out.resize(std::size_t(n1 + n2));
    return out;
}

Bytes sequence(std::size_t n) {
    Bytes b(n);
    // The factor 37 is odd, so the values repeat only after 256 bytes and the two blocks of a
    // 32-byte sequence differ.
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(i * 37 + 11);
    return b;
}

std::string errorOf(const Bytes& data, const Bytes& key) {
    try {
        aes_ecb_decrypt(data, key);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(ImageCrypto, DecryptsPkcs7PaddedDataOfEveryLength) {
    // The lengths lie around the block borders; 0 and 16 each gain a whole block of padding.
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
        Bytes plain = sequence(n);
        EXPECT_EQ(aes_ecb_decrypt(encrypt(plain, KEY, true), KEY), plain) << n << " bytes";
    }
}

TEST(ImageCrypto, EveryBlockIsDecryptedOnItsOwn) {
    // ECB: swapping two cipher blocks swaps the plain blocks.
    Bytes plain = sequence(32);
    plain.back() = 0;  // no padding to drop
    Bytes cipher = encrypt(plain, KEY, false);
    // After the swap the output ends with the old byte 15, which is 15 * 37 + 11 = 566, or 54
    // modulo 256. That is above 16, so all 32 bytes are kept.
    std::swap_ranges(cipher.begin(), cipher.begin() + 16, cipher.begin() + 16);
    Bytes expected(plain.begin() + 16, plain.end());
    expected.insert(expected.end(), plain.begin(), plain.begin() + 16);
    EXPECT_EQ(aes_ecb_decrypt(cipher, KEY), expected);
}

TEST(ImageCrypto, ReportsABadKeyOrLength) {
    const std::string KEY_ERROR = "Key must be 16 bytes long for AES-128.";
    const std::string LENGTH_ERROR = "Ciphertext length must be a multiple of 16.";
    struct Case {
        std::size_t keyBytes, dataBytes;
        std::string error;
    };
    const Case CASES[] = {
        {15, 16, KEY_ERROR}, {17, 16, KEY_ERROR}, {0, 16, KEY_ERROR},
        {15, 15, KEY_ERROR},  // the key is checked first
        {16, 15, LENGTH_ERROR}, {16, 17, LENGTH_ERROR}, {16, 1, LENGTH_ERROR},
    };
    for (const Case& c : CASES)
        EXPECT_EQ(errorOf(Bytes(c.dataBytes, 7), Bytes(c.keyBytes, 1)), c.error) << c.keyBytes << " / " << c.dataBytes;
}

TEST(ImageCrypto, DropsPaddingOnlyWhenTheLastByteIsOneToSixteen) {
    struct Case {
        unsigned char lastByte;
        std::size_t keptBytes;
    };
    // Padding bytes are not checked: the other bytes of the block stay
    // whatever they are.
    const Case CASES[] = {{0, 32}, {1, 31}, {5, 27}, {16, 16}, {17, 32}, {255, 32}};
    for (const Case& c : CASES) {
        Bytes plain = sequence(32);
        plain.back() = c.lastByte;
        // Encrypting without padding keeps the chosen byte last: 5 leaves 32 - 5 = 27 bytes, while
        // 17 is out of range and leaves 32.
        Bytes decrypted = aes_ecb_decrypt(encrypt(plain, KEY, false), KEY);
        EXPECT_EQ(decrypted, Bytes(plain.begin(), plain.begin() + long(c.keptBytes))) << int(c.lastByte);
    }
}

TEST(ImageCrypto, AssemblesTheKeyMostSignificantByteFirst) {
    ImageKey key = AssembleImageKey(0x0102030405060708ull, 0x090a0b0c0d0e0f10ull);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(key[i], i + 1);
}

TEST(ImageCrypto, ReadsAndDecryptsAFile) {
    ImageKey key;
    std::copy(KEY.begin(), KEY.end(), key.begin());
    Bytes plain = sequence(100);
    std::string path = ::testing::TempDir() + "image_crypto_test.bin";
    Bytes cipher = encrypt(plain, KEY, true);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is read.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(cipher.data()), std::streamsize(cipher.size()));
    EXPECT_EQ(readBinaryFileAndDecypt(path, key), plain);
    std::remove(path.c_str());
    // With the file gone, the reader must return an empty result and not throw.
    EXPECT_TRUE(readBinaryFileAndDecypt(path, key).empty());
}
