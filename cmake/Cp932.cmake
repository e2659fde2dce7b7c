# The CP932 decoding table, made from Python's codec so every build, native or web, decodes texts the same way.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(KAEDE_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
add_custom_command(
  OUTPUT ${KAEDE_GENERATED_DIR}/Cp932Table.inc
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KAEDE_GENERATED_DIR}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/gen_cp932.py ${KAEDE_GENERATED_DIR}/Cp932Table.inc
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/gen_cp932.py
  COMMENT "Making the CP932 table"
  VERBATIM)
target_sources(kaede_core PRIVATE ${KAEDE_GENERATED_DIR}/Cp932Table.inc)
target_include_directories(kaede_core PRIVATE ${KAEDE_GENERATED_DIR})
