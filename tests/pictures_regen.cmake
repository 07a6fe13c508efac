# Making the pictures again from their sources must give back the committed
# PNG files byte for byte, with none missing and none extra.
add_test(NAME pictures_regen
  COMMAND make_pictures --check ${PROJECT_SOURCE_DIR}/tools/pictures/art
          ${PROJECT_SOURCE_DIR}/tools/pictures/font.txt ${PROJECT_SOURCE_DIR}/assets)

# These suites compare pictures with the font and drive the generator's
# parser and writer, so they link the generator's library and read its font.
foreach(suite pictures_test picture_generator_test)
  target_link_libraries(${suite} PRIVATE picture_art)
  target_compile_definitions(${suite} PRIVATE TOMBOLIX_PICTURE_FONT="${PROJECT_SOURCE_DIR}/tools/pictures/font.txt")
endforeach()
