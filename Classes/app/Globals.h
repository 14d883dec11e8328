// Process-wide state the screens share, and the design-space factors.
// The factors are inline functions (POSX(), POSY(), POSAVG()), worked out
// from the director's window size at every call; after start-up the window
// is 768 x 1024, so all three are 1.
#pragma once

#include "engine/scene/Director.h"

// Sound switch of every sound button: 1 on, 0 off.
extern int sound_flag;
// Voice switch of the title screen: 1 on, 0 off.
extern int effects;
// Percent of the screen height left to the game (set by the host).
extern float ScalePixels;
// Tall-screen layout; true from start-up on.
extern bool isIphone5;
// Vertical offset of the tall-screen layout in window units; 44 from start-up on.
extern int I5_Height;
// Sets all five to the values a new process starts with (a soak that plays
// the game again in the same process starts as the first did).
void resetGlobals();

// 768 when the window is narrower than tall, else 1024.
inline float DesignWidth() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return win.width < win.height ? 768.0f : 1024.0f;
}

// 768 when the window is wider than tall, else 1024.
inline float DesignHeight() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return win.width > win.height ? 768.0f : 1024.0f;
}

// Window width per design unit.
inline float POSX() { return engine::Director::getInstance()->getWinSize().width / DesignWidth(); }

// Window height per design unit.
inline float POSY() {
    return engine::Director::getInstance()->getWinSize().height / DesignHeight();
}

// The uniform scale of buttons and most sprites.
inline float POSAVG() { return (POSX() + POSY()) / 2.0f; }
