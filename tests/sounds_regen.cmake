# Running the sound generator again must give back the committed effects
# byte for byte. Included by tests/CMakeLists.txt to register the test; the
# test runs this same file as a script to do the comparison.
if(CMAKE_SCRIPT_MODE_FILE)
  file(REMOVE_RECURSE ${OUTPUT})
  execute_process(COMMAND ${GENERATOR} ${OUTPUT} RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "make_sounds failed: ${result}")
  endif()
  file(GLOB committed RELATIVE ${REFERENCE} ${REFERENCE}/*.wav)
  file(GLOB made RELATIVE ${OUTPUT} ${OUTPUT}/*.wav)
  list(SORT committed)
  list(SORT made)
  if(NOT committed STREQUAL made)
    message(FATAL_ERROR "the generator makes [${made}] but assets/sonidos holds [${committed}]")
  endif()
  foreach(name IN LISTS made)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/${name} ${REFERENCE}/${name}
                    RESULT_VARIABLE differs)
    if(differs)
      message(SEND_ERROR "${name} differs from the committed file; rebuild the `sounds` target and commit")
    endif()
  endforeach()
  return()
endif()

add_test(NAME sounds_regen
  COMMAND ${CMAKE_COMMAND}
    -DGENERATOR=$<TARGET_FILE:make_sounds>
    -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/sounds_regen
    -DREFERENCE=${PROJECT_SOURCE_DIR}/assets/sonidos
    -P ${CMAKE_CURRENT_LIST_FILE})
