# Configures PROJECT_DIR with clang in BUILD_DIR (with CONFIGURE_ARGS, a comma-separated list),
# builds the fuzz TARGETS (comma-separated) and runs each for SECONDS seconds over the seed files
# in SEEDS. Any crash, hang (10 s per input) or allocation beyond the limits fails.
foreach(var PROJECT_DIR BUILD_DIR SECONDS TARGETS SEEDS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
string(REPLACE "," ";" targets "${TARGETS}")
string(REPLACE "," ";" configure_args "${CONFIGURE_ARGS}")
find_program(CLANGXX NAMES clang++ clang++-14 REQUIRED)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${PROJECT_DIR} -B ${BUILD_DIR} -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
                        -DCMAKE_CXX_COMPILER=${CLANGXX} ${configure_args}
                RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "configuring the fuzz targets failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} -j2 --target ${targets} RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "building the fuzz targets failed")
endif()
set(ENV{QT_QPA_PLATFORM} offscreen)
# Programs that keep Qt alive to the end leave it allocated; only what an input leaks counts.
set(ENV{ASAN_OPTIONS} detect_leaks=0)
foreach(target ${targets})
  set(corpus ${BUILD_DIR}/corpus-${target})
  file(MAKE_DIRECTORY ${corpus})
  find_program(fuzzer_${target} ${target} PATHS ${BUILD_DIR} PATH_SUFFIXES tests/views NO_DEFAULT_PATH NO_CACHE
               REQUIRED)
  execute_process(COMMAND ${fuzzer_${target}} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
                          -malloc_limit_mb=1024 -detect_leaks=0 -max_len=65536 -print_final_stats=1
                          -artifact_prefix=${BUILD_DIR}/${target}- ${corpus} ${SEEDS}
                  RESULT_VARIABLE result)
  if(result)
    message(FATAL_ERROR "${target} found a failure (see the artifact in ${BUILD_DIR})")
  endif()
endforeach()
