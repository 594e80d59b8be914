#pragma once
// The pictures of the eight mouths, A to G and X (codes 1 to 8), from
// "icons/LipSyncLib/Mouth?_big.png" and "_small.png"; a plain mouth drawn
// here stands in while a picture is missing.

#include <QPixmap>

QPixmap LS_MouthImage(int code, bool big);
