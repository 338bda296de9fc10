/*
 * Writes generated files into one folder and keeps that folder equal to what the current run
 * produced. Image bytes are encrypted when their name calls for it and then take the same path as
 * other files: the name is registered, the bytes are compared with those on disk, and only a
 * difference leads to a write. The mutex guards the name set and the change counter. Stale files
 * can be removed only after the jobs have finished, because a name not yet registered counts as
 * stale.
 */
#include "AssetSink.h"

#include "ImageNames.h"
#include "Painter.h"

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// Comparing sizes first avoids reading files that must differ. A missing file sets the error code
// and so counts as different.
bool sameContent(const fs::path& path, const std::vector<unsigned char>& bytes) {
    std::error_code ec;
    if (fs::file_size(path, ec) != bytes.size() || ec) return false;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

}  // namespace

AssetSink::AssetSink(std::string folder, const ImageKey& key) : folder_(std::move(folder)), key_(key) {
    fs::create_directories(folder_);
}

void AssetSink::image(const std::string& name, const Canvas& canvas) {
    std::vector<unsigned char> png = canvas.png();
    file(name, IsEncryptedImageName(name) ? encryptImage(png, key_) : png);
}

void AssetSink::file(const std::string& name, const std::vector<unsigned char>& bytes) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The name is registered before the comparison, so an unchanged file still counts as
        // produced and survives removeStale. Unique names also let the disk work below run
        // unlocked.
        if (!names_.insert(name).second) throw std::logic_error("asset written twice: " + name);
    }
    fs::path path = fs::path(folder_) / name;
    if (sameContent(path, bytes)) return;
    fs::create_directories(path.parent_path());
    fs::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    // The inner scope has closed the stream by now, so buffered bytes are handed over before the
    // file takes its final name.
    fs::rename(temporary, path);
    std::lock_guard<std::mutex> lock(mutex_);
    ++changed_;
}

void AssetSink::removeStale() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Paths are gathered first and deleted afterwards, so the iterator doesn't walk a tree that is
    // changing under it.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
        if (!entry.is_regular_file()) continue;
        std::string name = fs::relative(entry.path(), folder_).generic_string();
        if (name.empty() || name[0] == '.') continue;  // the build's stamp
        if (!names_.count(name)) stale.push_back(entry.path());
    }
    for (const auto& path : stale) fs::remove(path);
}

std::size_t AssetSink::written() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return names_.size();
}

std::size_t AssetSink::changed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return changed_;
}

std::vector<unsigned char> encryptImage(const std::vector<unsigned char>& plain, const ImageKey& key) {
    std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so 16 spare bytes suffice: 20 bytes become 32, and 16 also
    // become 32.
    std::vector<unsigned char> out(plain.size() + 16);
    int n1 = 0, n2 = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data(), &n1, plain.data(), int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + n1, &n2) != 1)
        throw std::runtime_error("AES encryption failed");
    out.resize(std::size_t(n1 + n2));
    return out;
}

ImageKey parseKeyHex(const std::string& hex) {
    if (hex.size() != 32) throw std::invalid_argument("the image key must be 32 hex digits");
    ImageKey key{};
    for (std::size_t i = 0; i < 16; ++i) {
        std::size_t used = 0;
        int byte = std::stoi(hex.substr(2 * i, 2), &used, 16);
        if (used != 2) throw std::invalid_argument("the image key must be 32 hex digits");
        key[i] = static_cast<unsigned char>(byte);
    }
    return key;
}

}  // namespace assetgen
