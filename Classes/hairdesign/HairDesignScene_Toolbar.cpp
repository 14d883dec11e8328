#include "hairdesign/HairDesignScene.h"

void HairDesignScene::SettingAction() {}
void HairDesignScene::SoundAction() {}
void HairDesignScene::LevelAction() {}
void HairDesignScene::ShareAction() {}
void HairDesignScene::SettingHide() {}
void HairDesignScene::SettingShow() {}
void HairDesignScene::TouchEnable(float) {}
void HairDesignScene::unblockBackKey() {}
