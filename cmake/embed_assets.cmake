# Builds every file under assets/ into the program with the assembler's
# .incbin, so nothing is read from disk at run time. The table lists the
# files under their catalogue names (the path below assets/).
file(GLOB_RECURSE ASSET_FILES CONFIGURE_DEPENDS
  RELATIVE ${PROJECT_SOURCE_DIR}/assets ${PROJECT_SOURCE_DIR}/assets/*)
list(FILTER ASSET_FILES EXCLUDE REGEX "(^|/)\\.")
list(SORT ASSET_FILES)

set(ASM "\t.section .rodata\n")
set(TABLE "#include \"platform/embedded.h\"\n\nextern \"C\" {\n")
set(ENTRIES "")
set(index 0)
foreach(name IN LISTS ASSET_FILES)
  set(path ${PROJECT_SOURCE_DIR}/assets/${name})
  string(APPEND ASM "\t.balign 16\n\t.global tombolix_asset_${index}\ntombolix_asset_${index}:\n\t.incbin \"${path}\"\n")
  string(APPEND ASM "\t.global tombolix_asset_${index}_end\ntombolix_asset_${index}_end:\n")
  string(APPEND TABLE "extern const unsigned char tombolix_asset_${index}[];\nextern const unsigned char tombolix_asset_${index}_end[];\n")
  string(APPEND ENTRIES "    {\"${name}\", tombolix_asset_${index}, tombolix_asset_${index}_end},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND ASM "\t.section .note.GNU-stack,\"\",@progbits\n")
string(APPEND TABLE "}\n\nnamespace platform {\n\nnamespace {\nstruct raw_entry { const char* name; const unsigned char* begin; const unsigned char* end; };\nconst raw_entry raw_entries[] = {\n${ENTRIES}    {nullptr, nullptr, nullptr},\n};\n}\n\n")
string(APPEND TABLE "std::vector<embedded_file> embedded_files() {\n    std::vector<embedded_file> files;\n    for (const raw_entry* e = raw_entries; e->name; ++e)\n        files.push_back({e->name, {e->begin, static_cast<std::size_t>(e->end - e->begin)}});\n    return files;\n}\n\n}\n")

set(EMBED_DIR ${PROJECT_BINARY_DIR}/embedded)
file(CONFIGURE OUTPUT ${EMBED_DIR}/assets.S CONTENT "${ASM}")
file(CONFIGURE OUTPUT ${EMBED_DIR}/assets_table.cpp CONTENT "${TABLE}")

add_library(tombolix_assets STATIC ${EMBED_DIR}/assets.S ${EMBED_DIR}/assets_table.cpp)
target_include_directories(tombolix_assets PRIVATE ${PROJECT_SOURCE_DIR}/src)
list(TRANSFORM ASSET_FILES PREPEND ${PROJECT_SOURCE_DIR}/assets/ OUTPUT_VARIABLE ASSET_PATHS)
set_source_files_properties(${EMBED_DIR}/assets.S PROPERTIES OBJECT_DEPENDS "${ASSET_PATHS}")
