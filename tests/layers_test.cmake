# Compiles one include against a layer's include path; the test says whether it must fail.
#   cmake -DCOMPILER=... -DINCLUDE_DIR=... -DHEADER=... -P layers_test.cmake
# One probe file per case: the cases run in parallel.
string(MD5 probe "${INCLUDE_DIR}|${HEADER}")
set(probe ${CMAKE_CURRENT_BINARY_DIR}/layer_probe_${probe}.cpp)
file(WRITE ${probe} "#include \"${HEADER}\"\n")
execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only -I${INCLUDE_DIR} ${probe}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${HEADER} does not compile against ${INCLUDE_DIR}")
endif()
