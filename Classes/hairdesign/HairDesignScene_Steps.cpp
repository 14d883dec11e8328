#include "hairdesign/HairDesignScene.h"

void HairDesignScene::applyStepLayout(int) {}
