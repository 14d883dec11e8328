/*
 * Draws a node off screen, saves the picture and only then opens the share sheet. The running
 * scene's scale is changed just for the drawing and set again before the picture is read back, so
 * a failed save cannot leave it altered. Each failure logs its reason and ends in a false result.
 */
#include "screens/ShareScreenshot.h"

#include <memory>
#include <string>

#include "app/Globals.h"
#include "app/demoClass.h"
#include "engine/Engine.h"
#include "engine/platform/FileUtils.h"

namespace {

void shareFailed(const char* reason, const std::string& path) {
    engine::androidLog(engine::LogPriority::Error, "SHARE", "%s; \"%s\" not shared", reason,
                       path.c_str());
}

// Draws root into a render texture and writes it to path; false when any of it fails.
bool capture(engine::RenderTexture* texture, const std::string& path) {
    // A null texture is passed in on purpose, so that this failure is logged like the others.
    if (!texture) {
        shareFailed("cannot make the render texture", path);
        return false;
    }
    std::unique_ptr<engine::Image> image = texture->newImage();
    if (!image || image->width <= 0 || image->height <= 0) {
        shareFailed("cannot read the render texture back", path);
        return false;
    }
    if (!image->saveToFileRGB(path)) {
        shareFailed("cannot write the picture", path);
        return false;
    }
    return true;
}

}  // namespace

bool Share_Screenshot(engine::Node* root, bool titleVariant) {
    engine::Director* director = engine::Director::getInstance();
    if (titleVariant) director->getTextureCache()->removeAllTextures();

    engine::Scene* running = director->getRunningScene();
    const float savedScaleY = running ? running->getScaleY() : 1.0f;
    // A scene that is squeezed vertically and passed as root would otherwise be drawn squeezed.
    if (running) running->setScaleY(1.0f);

    const engine::Size win = director->getWinSize();
    engine::RenderTexture* texture =
        engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (texture) {
        texture->setPosition(win.width / 2, win.height / 2);
        texture->begin();
        texture->drawNode(root);
        texture->end();
        texture->flush();
    }

    if (running) {
        running->setScaleY(savedScaleY);
        // This overrides the saved scale; ScalePixels works as a percentage, so 80 would give 0.8.
        if (titleVariant) running->setScaleY(ScalePixels / 100.0f);
    }

    const std::string path = engine::FileUtils::instance().getWritablePath() + kShareImageFile;
    if (!capture(texture, path)) return false;
    if (!titleVariant) engine::log("Image Captured Successfully");
    demoClass::Open_Share_Sheet();
    return true;
}
