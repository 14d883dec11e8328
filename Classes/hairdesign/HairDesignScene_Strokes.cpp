#include "hairdesign/HairDesignScene.h"

bool HairDesignScene::onTouchesBegan(engine::Touch*, engine::Event*) { return true; }
void HairDesignScene::onTouchesMoved(engine::Touch*, engine::Event*) {}
void HairDesignScene::onTouchesEnded(engine::Touch*, engine::Event*) {}
void HairDesignScene::Draw_Line() {}
void HairDesignScene::Hide_Intersection() {}
