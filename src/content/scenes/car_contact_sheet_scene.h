// "car-contact-sheet": every garage car in a grid on a plain floor, each turned the same way and
// seen from one high viewpoint, for comparing the bodies at a glance; the car number runs along the
// rows from the front left. "car-contact-sheet/levels" shows the first cars of the sheet in their
// full, simple and far levels side by side; "car-contact-sheet/police" the police car.
#pragma once

namespace velorand {
class SceneManager;
}

namespace velorand::content {

void RegisterCarContactSheetScenes(SceneManager& scenes);

}  // namespace velorand::content
