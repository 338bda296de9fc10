// The desktop icon: a red-dragon tile standing on its jade back, drawn for
// each size of the freedesktop hicolor theme.
#pragma once

#include <string>

namespace assetgen {

// Pixel sizes of the hicolor theme the icon is drawn at.
constexpr int ICON_SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// Writes DIR/<n>x<n>/apps/<name>.png for every size; returns the count.
int writeIcons(const std::string& dir, const std::string& name);

}  // namespace assetgen
