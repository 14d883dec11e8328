#include "hairdesign/HairDesignScene.h"

void HairDesignScene::Show_ClipArt(float) {}
void HairDesignScene::brooch_panel(engine::Ref*) {}
void HairDesignScene::Clipart_Pick() {}
void HairDesignScene::Clipart_Hold() {}
void HairDesignScene::Clipart_Drag() {}
void HairDesignScene::Clipart_Release() {}
