// Decryption of the encrypted image files: AES-128 in ECB mode, PKCS#7
// padding. Plain code on OpenSSL's libcrypto, independent of the engine.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using ImageKey = std::array<unsigned char, 16>;

// The 16-byte key from its two 64-bit halves, most significant byte first.
ImageKey AssembleImageKey(std::uint64_t high, std::uint64_t low);

// Decrypts `data` block by block with a 128-bit key. Throws
// std::invalid_argument "Key must be 16 bytes long for AES-128." or
// "Ciphertext length must be a multiple of 16.". The padding is dropped when
// the last byte p lies in 1..16 (the padding bytes are not checked);
// otherwise every byte is kept.
std::vector<unsigned char> aes_ecb_decrypt(const std::vector<unsigned char>& data, const std::vector<unsigned char>& key);

// Reads the whole file at `fullPath` and decrypts it. A file that cannot be
// read gives no bytes.
std::vector<unsigned char> readBinaryFileAndDecypt(const std::string& fullPath, const ImageKey& key);
