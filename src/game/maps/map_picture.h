// A map's picture kept at the size its cell shows.
#pragma once

#include "platform/render/texture.h"

namespace velorand::game {

// The picture itself when it fits `fitWidth` x `fitHeight`; otherwise a copy shrunk (proportions
// kept, each pixel the average of those it covers) until it fits. The decoder is asked for a picture
// that fits already; this holds the bound whatever the decoder gives back.
render::TexturePtr FitPicture(render::TexturePtr picture, int fitWidth, int fitHeight);

}  // namespace velorand::game
