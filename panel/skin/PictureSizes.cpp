#include "panel/skin/PictureSizes.h"

namespace panel {

std::optional<PictureSize> PictureSizes::Of(const std::wstring& path) const
{
    if (const auto known = sizes_.find(path); known != sizes_.end())
        return known->second;
    return sizes_.emplace(path, ReadPictureSize(files_, path)).first->second;
}

} // namespace panel
