// Loading the game's images through the engine: plain image files,
// encrypted image files (decrypted in memory and registered under their
// file name), and one cell of a grid image.
#pragma once

#include "ImageCrypto.h"

#include <eng/Sprite.h>

#include <string>

// The key of the encrypted images, a build setting, assembled from its two
// 64-bit halves.
const ImageKey& GameImageKey();

// A sprite of an image file; null when it cannot be loaded.
eng::Ref<eng::Sprite> LoadPlainImage(const std::string& name);

// A sprite of an encrypted image file. The first load decrypts the file and
// registers the texture under `name`; later loads reuse it. Null when the
// file is missing or its bytes are no image; the decryption errors
// (std::invalid_argument) propagate.
eng::Ref<eng::Sprite> LoadEncryptedImage(const std::string& name);

// Plain or encrypted, as the file is stored.
eng::Ref<eng::Sprite> LoadGameImage(const std::string& name);

// Whether the image is there, for a run that never draws it: a plain PNG's
// pixels are not decoded (see eng::TextureCache::hasImage); an encrypted
// image is loaded.
bool GameImageIsThere(const std::string& name);

// One cell of an image cut into rows x columns equal cells (row 0 at the
// top); the sprite shares the image's texture. Null when the image is missing.
eng::Ref<eng::Sprite> LoadGridCellImage(const std::string& name, int rows, int columns, int row, int column);
