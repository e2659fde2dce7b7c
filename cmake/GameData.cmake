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

# One step per track, so that the songs are played side by side in a parallel build.
set(KAEDE_TRACK_STAMPS)
foreach(track title stage demo effects)
  set(stamp ${CMAKE_BINARY_DIR}/game-sounds-${track}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND Python3::Interpreter ${KAEDE_GEN_TOOL} ${KAEDE_GAME_DIR} --only sounds --track ${track}
            --lame ${LAME_EXECUTABLE} --work ${CMAKE_BINARY_DIR}/sound-work --stamp ${stamp}
    DEPENDS ${KAEDE_GEN_TOOL} ${KAEDE_MUSIC_SOURCES}
    COMMENT "Playing the game's ${track} into MP3 files"
    VERBATIM)
  list(APPEND KAEDE_TRACK_STAMPS ${stamp})
endforeach()

add_custom_command(
  OUTPUT ${KAEDE_SOUNDS_STAMP}
  COMMAND ${CMAKE_COMMAND} -E touch ${KAEDE_SOUNDS_STAMP}
  DEPENDS ${KAEDE_TRACK_STAMPS}
  VERBATIM)

add_custom_target(game_data ALL DEPENDS ${KAEDE_IMAGES_STAMP} ${KAEDE_SOUNDS_STAMP})
add_dependencies(kaede game_data)
