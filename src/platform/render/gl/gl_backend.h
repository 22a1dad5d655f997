// The OpenGL 3.3 core backend, using only what OpenGL ES 3.0 also has so that a phone port can share
// it. It needs a current GL context (the window makes one) and must be dropped before that context.
#pragma once

#include <memory>
#include <string>

#include "platform/render/frame.h"

namespace velorand::render {

// Null with a reason when the shaders do not build on this driver.
std::unique_ptr<RenderBackend> MakeGlBackend(std::string& error);

}  // namespace velorand::render
