# The real executable in a real window under Xvfb (see smoke/smoke_xvfb.sh).
# It needs Xvfb, xdotool, xwininfo and xprop; without them it is skipped,
# except on CI, where it fails.
pkg_check_modules(X11 IMPORTED_TARGET x11)
if(X11_FOUND)
  add_executable(screen_check ${CMAKE_CURRENT_SOURCE_DIR}/smoke/screen_check.cpp)
  target_link_libraries(screen_check PRIVATE tombolix_platform PkgConfig::X11)
  add_test(NAME smoke_xvfb
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/smoke/smoke_xvfb.sh
      $<TARGET_FILE:tombolix> $<TARGET_FILE:screen_check> ${PROJECT_SOURCE_DIR}/assets)
  # It runs alone, so that the game's frames are not starved by the suites
  # running beside it. Leaks inside the system's X and GL libraries are not
  # the game's; the headless suites check the game's own memory.
  set_tests_properties(smoke_xvfb PROPERTIES TIMEOUT 240 RUN_SERIAL TRUE SKIP_RETURN_CODE 77
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
