/*
 * Carries the stored squeeze from scene to scene and leaves the outgoing one unscaled.
 */
#include "engine_extensions/SceneChangeScaling.h"

#include "engine/Engine.h"
#include "engine/platform/Settings.h"

void SceneChangeScaling::apply(engine::Scene* outgoing, engine::Scene* incoming) {
    if (outgoing) {
        // A squeeze still running would overwrite the reset below on its next step, so it is
        // stopped first.
        outgoing->stopAllActions();
        outgoing->setScaleY(1.0f);
    }
    if (!incoming) return;
    engine::SettingsStore& store = engine::SettingsStore::instance();
    if (incoming->getScaleY() != store.getFloatForKey("Scale_Ratio")) {
        incoming->setScaleY(1.0f);
        incoming->setScaleY(store.getFloatForKey("Scale_Ratio"));
    }
}

void installSceneChangeScaling() {
    engine::Director::getInstance()->setReplaceHook(&SceneChangeScaling::apply);
}
