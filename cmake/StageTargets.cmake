# The story stages' targets, made from the stored solutions so that a stage solved again gets its new target.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(KAEDE_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(GLOB KAEDE_SOLUTIONS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/content/solutions/stage*.txt)
add_custom_command(
  OUTPUT ${KAEDE_GENERATED_DIR}/StageTargets.inc
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/gen_targets.py ${CMAKE_SOURCE_DIR}/tools/content/solutions
          ${KAEDE_GENERATED_DIR}/StageTargets.inc
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/gen_targets.py ${KAEDE_SOLUTIONS}
  COMMENT "Making the stages' targets from their solutions"
  VERBATIM)
target_sources(kaede_core PRIVATE ${KAEDE_GENERATED_DIR}/StageTargets.inc)
target_include_directories(kaede_core PRIVATE ${KAEDE_GENERATED_DIR})
