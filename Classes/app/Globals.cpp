/*
 * Holds the shared globals; their starting values are repeated in resetGlobals, so change both
 * together.
 */
#include "app/Globals.h"

int sound_flag = 1;
int effects = 1;
float ScalePixels = 100.0f;
bool isIphone5 = false;
int I5_Height = 0;

void resetGlobals() {
    sound_flag = 1;
    effects = 1;
    ScalePixels = 100.0f;
    isIphone5 = false;
    I5_Height = 0;
}
