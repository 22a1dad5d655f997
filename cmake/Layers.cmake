# The layer direction, enforced by the include paths: platform <- game <- content <- app.
#
# Sources include project headers by their path under src/ ("platform/engine/world.h"). Each layer's
# library sees a folder of its own under the build tree that holds links to its own folder of src/
# and to those of the layers below it, and nothing else, so `#include "content/..."` in game code does
# not compile. A new module folder (src/platform/net, src/game/maps, ...) needs nothing here: it is
# inside its layer's folder already; add it to its layer's module list in the top-level CMakeLists.txt.

set(VELORAND_LAYER_ORDER platform game content)

# velorand_layer_includes(<library> <layer>): the library compiles against <layer> and those below.
function(velorand_layer_includes library layer)
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  foreach(visible ${VELORAND_LAYER_ORDER})
    if(NOT EXISTS ${root}/${visible})
      file(MAKE_DIRECTORY ${root})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${visible} ${root}/${visible} SYMBOLIC)
    endif()
    if(visible STREQUAL layer)
      break()
    endif()
  endforeach()
  target_include_directories(${library} PUBLIC ${root})
endfunction()
