#pragma once
// The sizes of the skin's pictures, each file's header read once. Laying out a page, switching a button
// to its other picture and showing the next page ask again and again for the same files, and every
// file opened costs the start and each page change a round trip to the system.

#include "common/ports/FileSystem.h"
#include "panel/skin/PictureSize.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace panel {

class PictureSizes {
public:
    explicit PictureSizes(const ports::FileSystem& files) : files_(files) {}

    // As ReadPictureSize, from the first answer on for each path (a file without a size included).
    // Asking does not change what the sizes are, so a const reader may ask.
    std::optional<PictureSize> Of(const std::wstring& path) const;

    // The next question reads the files again: a skin applied anew may have changed on disk.
    void Forget() { sizes_.clear(); }

private:
    const ports::FileSystem& files_;
    mutable std::unordered_map<std::wstring, std::optional<PictureSize>> sizes_;
};

} // namespace panel
