# Builds one layer probe and checks the outcome: EXPECT=fail wants the build to stop because
# HEADER is not found; EXPECT=build wants it to succeed.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXPECT STREQUAL "build")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TARGET} should build but did not:\n${output}")
  endif()
  return()
endif()
if(result EQUAL 0)
  message(FATAL_ERROR "${TARGET} built, so ${HEADER} is reachable from a layer below it")
endif()
# gcc and clang say it in their own words.
string(FIND "${output}" "${HEADER}: No such file or directory" found_by_gcc)
string(FIND "${output}" "'${HEADER}' file not found" found_by_clang)
if(found_by_gcc EQUAL -1 AND found_by_clang EQUAL -1)
  message(FATAL_ERROR "${TARGET} failed for another reason than ${HEADER} being out of reach:\n${output}")
endif()
message(STATUS "${HEADER} is out of reach, as it should be")
