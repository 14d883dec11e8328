// The whole toolkit: navigation, sound, timers, sprites and layers, the
// canned button animation and the action factories.
#pragma once

#include "toolkit/KizActionEffects.h"
#include "toolkit/KizActions.h"
#include "toolkit/KizImage.h"
#include "toolkit/KizLayer.h"
#include "toolkit/KizNavigation.h"
#include "toolkit/KizSound.h"
#include "toolkit/KizTimer.h"
#include "toolkit/createSprite.h"
