# Makes the game's pictures and sounds into ${KAEDE_GAME_DIR} from the sources in tools/art and tools/music.
# Each half is remade only when one of its sources (or the generator) changed.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(LAME_EXECUTABLE lame REQUIRED)

set(KAEDE_GEN_TOOL ${CMAKE_SOURCE_DIR}/tools/gen_assets.py)
file(GLOB KAEDE_ART_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/tools/art/*.py ${CMAKE_SOURCE_DIR}/tools/art/*.txt)
file(GLOB KAEDE_MUSIC_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/tools/music/*.py ${CMAKE_SOURCE_DIR}/tools/music/*.txt)

set(KAEDE_IMAGES_STAMP ${CMAKE_BINARY_DIR}/game-images.stamp)
set(KAEDE_SOUNDS_STAMP ${CMAKE_BINARY_DIR}/game-sounds.stamp)

add_custom_command(
  OUTPUT ${KAEDE_IMAGES_STAMP}
  COMMAND Python3::Interpreter ${KAEDE_GEN_TOOL} ${KAEDE_GAME_DIR} --only images --stamp ${KAEDE_IMAGES_STAMP}
  DEPENDS ${KAEDE_GEN_TOOL} ${KAEDE_ART_SOURCES}
  COMMENT "Drawing the game's pictures"
  VERBATIM)

add_custom_command(
  OUTPUT ${KAEDE_SOUNDS_STAMP}
  COMMAND Python3::Interpreter ${KAEDE_GEN_TOOL} ${KAEDE_GAME_DIR} --only sounds --lame ${LAME_EXECUTABLE}
          --work ${CMAKE_BINARY_DIR}/sound-work --stamp ${KAEDE_SOUNDS_STAMP}
  DEPENDS ${KAEDE_GEN_TOOL} ${KAEDE_MUSIC_SOURCES}
  COMMENT "Playing the game's music and effects into MP3 files"
  VERBATIM)

add_custom_target(game_data ALL DEPENDS ${KAEDE_IMAGES_STAMP} ${KAEDE_SOUNDS_STAMP})
add_dependencies(kaede game_data)
