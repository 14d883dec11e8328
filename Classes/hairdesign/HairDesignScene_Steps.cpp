#include "hairdesign/HairDesignScene.h"

// Builds the character, the hair and the guides of stroke 1.
void HairDesignScene::Character_Create() {}

void HairDesignScene::applyStepLayout(int) {}
