// A review sheet: every image of a resource folder with its name.
#pragma once

#include "ImageCrypto.h"

#include <string>

namespace assetgen {

// Writes the sheet; `only` keeps the images whose names contain it (all
// when empty). Returns the process exit code.
int writeContactSheet(const std::string& sheetPath, const std::string& folder, const ImageKey& key, const std::string& only);

}  // namespace assetgen
