# The audio tests encode their own Ogg Vorbis files.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
target_link_libraries(tombolix_test_support PUBLIC PkgConfig::VORBISENC)
