// Low-poly scenery for what lies round the city: faceted hills, a distant skyline, concrete road
// barriers, cypress and pine trees, and billboards with painted Persian texts. Every mesh is built in
// metres with vertex colours, for the city's plain vertex-coloured material (the billboard faces take
// the sheet texture instead).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace velorand::content::art {

// A range of hills along x (from -length/2 to length/2), rising from below the ground at z = 0 to
// its ridges at z = depth. `rises` gives the least height of each row of peaks from near to far (the
// first is the foot, below the ground); the seed varies each peak above that. Flat-shaded: each facet
// has its own normal, so the range reads as cut stone and dry grass rather than a smooth blob.
render::MeshPtr HillRange(float length, float depth, const std::vector<float>& rises, int columns,
                          uint32_t seed);

// `count` blocks of towers spread along x over `length`, between z = 0 and z = depth, hazy blue-grey
// as a far district looks; their feet are below the ground so a slope can take them.
render::MeshPtr Skyline(float length, float depth, int count, float minHeight, float maxHeight,
                        uint32_t seed);

// A concrete road barrier `length` long along x, its foot on the ground, centred on the origin.
render::MeshPtr RoadBarrier(float length);

// A slim cypress and a broader pine, standing on the origin.
render::MeshPtr Cypress();
render::MeshPtr Pine();

// The billboards' painted faces: one row of the sheet per text, each on its own ground colour.
struct BillboardText {
  std::string text;
  Color ground, ink;
};
render::TexturePtr BillboardSheet(const std::vector<BillboardText>& texts);
// The face of row `row` of a sheet of `rows`, `width` by `height` metres, centred on the origin and
// facing -z (towards a viewer who looks along +z).
render::MeshPtr BillboardFace(float width, float height, int row, int rows);
// The board's frame and two legs under a face of `width` by `height` whose centre is `lift` metres up.
render::MeshPtr BillboardFrame(float width, float height, float lift);

}  // namespace velorand::content::art
