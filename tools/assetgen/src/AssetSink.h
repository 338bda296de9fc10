// Where generated assets go: the resource folder. Images named as encrypted
// by the game are written AES-128-ECB encrypted; files are rewritten only
// when their bytes change, so the folder's timestamps stay meaningful.
#pragma once

#include "ImageCrypto.h"

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace assetgen {

class Canvas;

class AssetSink {
public:
    AssetSink(std::string folder, const ImageKey& key);

    void image(const std::string& name, const Canvas& canvas);
    void file(const std::string& name, const std::vector<unsigned char>& bytes);

    // Deletes files of the folder that this run did not produce.
    void removeStale() const;
    std::size_t written() const;
    std::size_t changed() const;
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    ImageKey key_;
    mutable std::mutex mutex_;
    std::set<std::string> names_;
    std::size_t changed_ = 0;
};

// A unit of generation work; jobs run in parallel.
struct Job {
    std::string label;
    std::function<void(AssetSink&)> run;
};
using JobList = std::vector<Job>;

// PKCS#7-padded AES-128-ECB encryption of a whole file.
std::vector<unsigned char> encryptImage(const std::vector<unsigned char>& plain, const ImageKey& key);
// 32 hex digits to a key; throws on anything else.
ImageKey parseKeyHex(const std::string& hex);

}  // namespace assetgen
