#include "app/Globals.h"

int sound_flag = 1;
int effects = 1;
float ScalePixels = 100.0f;
bool isIphone5 = false;
int I5_Height = 0;
