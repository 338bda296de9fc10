/*
 * Chooses between the plain and the encrypted loading path by file name and hands back sprites.
 * The key is parsed from the build setting at compile time, so a malformed one stops the build
 * instead of failing at run time. Encrypted images pass from file to decrypted bytes to a texture
 * cached under the file name, which later loads find first.
 */
#include "ResourceImages.h"

#include "ImageNames.h"

#include <eng/Files.h>
#include <eng/Texture.h>

#ifndef MJ_IMAGE_KEY_HEX
#error "MJ_IMAGE_KEY_HEX (32 hex digits) must be defined by the build"
#endif

namespace {

constexpr int hexDigit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// A string that is too short fails at its terminator, which is no hex digit, so nothing beyond it
// is read.
constexpr bool isKeyHex(const char* hex) {
    for (int i = 0; i < 32; ++i)
        if (hexDigit(hex[i]) < 0) return false;
    return hex[32] == '\0';
}

constexpr std::uint64_t keyHalf(const char* hex, int half) {
    std::uint64_t value = 0;
    // Each digit shifts the earlier ones up four bits, so the first of the 16 ends up in the top
    // four; half 1 starts at character 16.
    for (int i = 0; i < 16; ++i) value = value << 4 | std::uint64_t(hexDigit(hex[16 * half + i]));
    return value;
}

static_assert(isKeyHex(MJ_IMAGE_KEY_HEX), "MJ_IMAGE_KEY_HEX must be 32 hex digits");
constexpr std::uint64_t IMAGE_KEY_HIGH = keyHalf(MJ_IMAGE_KEY_HEX, 0);
constexpr std::uint64_t IMAGE_KEY_LOW = keyHalf(MJ_IMAGE_KEY_HEX, 1);

}  // namespace

const ImageKey& GameImageKey() {
    static const ImageKey key = AssembleImageKey(IMAGE_KEY_HIGH, IMAGE_KEY_LOW);
    return key;
}

eng::Ref<eng::Sprite> LoadPlainImage(const std::string& name) { return eng::Sprite::create(name); }

eng::Ref<eng::Sprite> LoadEncryptedImage(const std::string& name) {
    // Looking in the cache first avoids reading and decrypting the file again.
    eng::Texture* texture = eng::TextureCache::find(name);
    if (!texture) {
        std::vector<unsigned char> bytes = readBinaryFileAndDecypt(eng::Files::fullPath(name), GameImageKey());
        if (bytes.empty()) return nullptr;
        texture = eng::TextureCache::addFromMemory(name, bytes);
        if (!texture) return nullptr;
    }
    return eng::Sprite::create(texture);
}

eng::Ref<eng::Sprite> LoadGameImage(const std::string& name) {
    return IsEncryptedImageName(name) ? LoadEncryptedImage(name) : LoadPlainImage(name);
}

bool GameImageIsThere(const std::string& name) {
    // For an encrypted name this check leaves the texture in the cache, and it can throw the
    // decryption errors.
    return IsEncryptedImageName(name) ? LoadEncryptedImage(name) != nullptr : eng::TextureCache::hasImage(name);
}

eng::Ref<eng::Sprite> LoadGridCellImage(const std::string& name, int rows, int columns, int row, int column) {
    return eng::Sprite::createGridCell(name, rows, columns, row, column);
}
