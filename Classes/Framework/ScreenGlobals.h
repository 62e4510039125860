// The screen-adaptation globals: the design canvas computed once at launch and the
// factors every layout helper scales editor layouts (made for 960 x 640) by.
#pragma once

// Design width and height in points (960 x 640 until launch computes them).
extern float GAME_DEFAULT_W;
extern float GAME_DEFAULT_H;
// Design size over the 960 x 640 layout base (0 until launch).
extern float GAME_SCALE_X;
extern float GAME_SCALE_Y;
// Device pixels per design point (0 until launch).
extern float GAME_DESTINY_X;
extern float GAME_DESTINY_Y;
