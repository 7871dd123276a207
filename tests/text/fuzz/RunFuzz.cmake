# Configures and builds the fuzz target with clang in BUILD_DIR, then runs it for SECONDS seconds
# over the seeds. Any crash, hang (10 s per input) or allocation beyond the limits fails.
foreach(var SOURCE_DIR FUZZ_DIR BUILD_DIR SECONDS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
find_program(CLANGXX NAMES clang++ clang++-14 REQUIRED)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${FUZZ_DIR} -B ${BUILD_DIR} -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
                        -DCMAKE_CXX_COMPILER=${CLANGXX} -DNIMBRAL_SOURCE_DIR=${SOURCE_DIR}
                RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "configuring the fuzz target failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} -j2 RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "building the fuzz target failed")
endif()
file(MAKE_DIRECTORY ${BUILD_DIR}/corpus)
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${BUILD_DIR}/rtf_fuzz -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
                        -malloc_limit_mb=1024 -detect_leaks=0 -max_len=65536 -print_final_stats=1
                        -artifact_prefix=${BUILD_DIR}/ ${BUILD_DIR}/corpus ${FUZZ_DIR}/seeds
                RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "the fuzz target found a failure (see the artifact in ${BUILD_DIR})")
endif()
