# Recorded sessions: tests/sessions/*.session hold a player's input frame by
# frame and *.expected what the game did with it; sessions_test replays them.
# `cmake --build build --target sessions` records them again with the bot.
file(GLOB RECORDER_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/recorder/*.cpp)
add_executable(record_sessions ${RECORDER_SOURCES})
target_link_libraries(record_sessions PRIVATE tombolix_test_support)

add_custom_target(sessions
  COMMAND record_sessions ${CMAKE_CURRENT_SOURCE_DIR}/sessions
  COMMENT "Recording the sessions in tests/sessions"
  VERBATIM)

target_compile_definitions(sessions_test PRIVATE TOMBOLIX_SESSIONS="${CMAKE_CURRENT_SOURCE_DIR}/sessions")
