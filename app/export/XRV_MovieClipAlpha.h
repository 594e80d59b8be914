#pragma once
// The alpha a movie clip import gives its frames: the options' percentage
// when their override is on, else 0 (the movie's own), always within 0 to 100.

float XRV_MovieClipAlpha(bool overrideEnabled, int percentage);
