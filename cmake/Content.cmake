# The story data made by the build: the conversation scripts (Japanese and English), the forty stage files, and
# the stage solver.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(KAEDE_CONTENT_DIR ${CMAKE_SOURCE_DIR}/tools/content)
file(GLOB KAEDE_STAGE_MAPS CONFIGURE_DEPENDS ${KAEDE_CONTENT_DIR}/stages/stage*.txt)
set(KAEDE_CONTENT_OUTPUTS ${KAEDE_GAME_DIR}/dat/csv/kaiwa.csv ${KAEDE_GAME_DIR}/dat/csv/kaiwa-en.csv)
foreach(number RANGE 0 39)
  list(APPEND KAEDE_CONTENT_OUTPUTS ${KAEDE_GAME_DIR}/stage/stage${number}.dat)
endforeach()

add_custom_command(
  OUTPUT ${KAEDE_CONTENT_OUTPUTS}
  COMMAND Python3::Interpreter ${KAEDE_CONTENT_DIR}/make_content.py --out ${KAEDE_GAME_DIR}
  DEPENDS ${KAEDE_CONTENT_DIR}/make_content.py ${KAEDE_CONTENT_DIR}/story.py ${KAEDE_CONTENT_DIR}/stagemap.py
          ${KAEDE_CONTENT_DIR}/story.txt ${KAEDE_CONTENT_DIR}/story-en.txt ${KAEDE_STAGE_MAPS}
  COMMENT "Making the conversation script and the stage files"
  VERBATIM)
add_custom_target(kaede_content ALL DEPENDS ${KAEDE_CONTENT_OUTPUTS})

# The solver searches inputs that clear each stage on the game's own rules and writes runner scripts.
file(GLOB KAEDE_SOLVER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/solver/*.cpp)
if(KAEDE_SOLVER_SOURCES)
  add_executable(kaede_solver ${KAEDE_SOLVER_SOURCES})
  target_link_libraries(kaede_solver PRIVATE kaede_core)
  add_dependencies(kaede_solver kaede_content)
endif()
