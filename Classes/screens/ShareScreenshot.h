// The screenshot share: one node of the running scene drawn at vertical scale
// 1 into a window-sized render texture, saved upright as "Image_Save.png"
// (RGB, no alpha) in the writable folder and handed to the host's share sheet.
// The caller hides its controls before and shows them again right after.
#pragma once

namespace engine {
class Node;
}

// The picture's file name in the writable folder.
inline constexpr const char* kShareImageFile = "Image_Save.png";

// root: what is drawn (the title passes its layer, the design scenes their
// scene). titleVariant empties the texture cache first, leaves the running
// scene at ScalePixels / 100 and logs nothing on success; otherwise success
// logs "Image Captured Successfully". When the picture cannot be made or
// written an error is logged and the host is not asked; the running scene's
// scale is restored either way. Returns whether the picture was written.
bool Share_Screenshot(engine::Node* root, bool titleVariant);
