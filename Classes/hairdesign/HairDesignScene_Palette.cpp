#include "hairdesign/HairDesignScene.h"

void HairDesignScene::Color_Create() {}
void HairDesignScene::Color_Action() {}
void HairDesignScene::Color_Close() {}
void HairDesignScene::Color_Flag_reset(float) {}
void HairDesignScene::Color_Select(engine::Ref*) {}
