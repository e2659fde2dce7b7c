# What `cmake --install` puts under the prefix: the program, its data, the desktop entry, icons, the
# AppStream metainfo, the man page and the stage files' MIME type. The program finds its data from its own folder, so the installed
# data folder is compiled in relative to the program's.
include(GNUInstallDirs)

set(KAEDE_APP_ID net.kaedefuwaring.kaede)
# Both relative to the prefix. A distribution's games layout moves them together (the Debian package uses
# games and share/games/kaede); the program still finds its data from its own folder.
set(KAEDE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/kaede CACHE STRING "Where the game's data goes, under the prefix")
set(KAEDE_DATA_DESTINATION ${KAEDE_INSTALL_DATADIR})
file(RELATIVE_PATH KAEDE_DATA_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${KAEDE_INSTALL_DATADIR})
set_property(SOURCE src/platform/files/Paths.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             KAEDE_INSTALLED_DATA="${KAEDE_DATA_FROM_PROGRAM}")

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(KAEDE_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(KAEDE_ICONS_STAMP ${CMAKE_BINARY_DIR}/icons.stamp)
file(GLOB KAEDE_ICON_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/art/*.py ${CMAKE_SOURCE_DIR}/tools/art/*.txt)
add_custom_command(
  OUTPUT ${KAEDE_ICONS_STAMP}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/make_icons.py ${KAEDE_ICON_DIR} ${KAEDE_APP_ID}
          --stamp ${KAEDE_ICONS_STAMP}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_icons.py ${KAEDE_ICON_SOURCES}
  COMMENT "Drawing the desktop icons"
  VERBATIM)
add_custom_target(desktop_icons ALL DEPENDS ${KAEDE_ICONS_STAMP})

install(TARGETS kaede RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The editor's "can it be cleared?" search runs the solver, a helper only the game starts: it goes with the
# program's private files, and the program finds it from its own folder as it finds its data.
set(KAEDE_INSTALL_HELPERDIR ${CMAKE_INSTALL_LIBEXECDIR}/kaede CACHE STRING "Where the game's helper programs go")
file(RELATIVE_PATH KAEDE_HELPERS_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${KAEDE_INSTALL_HELPERDIR})
set_property(SOURCE src/platform/system/ChildProgram.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             KAEDE_INSTALLED_HELPERS="${KAEDE_HELPERS_FROM_PROGRAM}")
if(TARGET kaede_solver)
  install(TARGETS kaede_solver RUNTIME DESTINATION ${KAEDE_INSTALL_HELPERDIR})
endif()
# Only what the build made: player files left in the build tree's game folder by earlier runs stay behind.
install(DIRECTORY ${KAEDE_GAME_DIR}/image ${KAEDE_GAME_DIR}/sound ${KAEDE_GAME_DIR}/dat ${KAEDE_GAME_DIR}/locale
        DESTINATION ${KAEDE_DATA_DESTINATION})
install(DIRECTORY ${KAEDE_GAME_DIR}/stage DESTINATION ${KAEDE_DATA_DESTINATION}
        FILES_MATCHING PATTERN "stage*.dat")
install(FILES dist/${KAEDE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${KAEDE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${KAEDE_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES dist/kaede.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES dist/${KAEDE_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${KAEDE_APP_ID}.xml)
