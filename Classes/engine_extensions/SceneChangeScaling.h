// The scaling of every scene replacement: the outgoing scene's own actions
// stop and its vertical scale goes back to 1; the incoming scene takes the
// vertical scale stored under "Scale_Ratio". Runs in the director's
// replacement hook, so direct replacements, transitions and a transition's
// own end all pass it; the first scene is not a replacement.
#pragma once

#include "engine/scene/Scene.h"

class SceneChangeScaling {
public:
    // The hook's work, after the director's replacement has been made.
    static void apply(engine::Scene* outgoing, engine::Scene* incoming);
};

// Puts SceneChangeScaling::apply into the director's replacement hook.
void installSceneChangeScaling();
