# The browser build (emscripten): the game against static SDL libraries built from Debian's sources by
# scripts/web-deps.sh, without fontconfig or iconv, with the data made natively packed into the page.
set(KAEDE_WEB_PREFIX "" CACHE PATH "The web libraries' prefix (printed by scripts/web-deps.sh)")
set(KAEDE_WEB_DATA "" CACHE PATH "The folder packed as the game's data (made by scripts/web.sh)")
if(NOT KAEDE_WEB_PREFIX OR NOT KAEDE_WEB_DATA)
  message(FATAL_ERROR "The web build is made by scripts/web.sh (KAEDE_WEB_PREFIX and KAEDE_WEB_DATA)")
endif()

# The header-only libraries come from the host's Debian packages; only their own folders are used, so no
# host system header reaches the browser build.
set(KAEDE_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
foreach(folder nlohmann CLI)
  file(MAKE_DIRECTORY ${KAEDE_HOST_HEADERS})
  file(CREATE_LINK /usr/include/${folder} ${KAEDE_HOST_HEADERS}/${folder} SYMBOLIC)
endforeach()

# Stage codes are raw deflate through zlib, built from Debian's source like the other libraries (Debian's
# emscripten cannot build its own ports: its cache is frozen).
set(KAEDE_WEB_FLAGS -fexceptions)
file(GLOB_RECURSE KAEDE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
add_library(kaede_core STATIC ${KAEDE_SOURCES})
target_include_directories(kaede_core PUBLIC ${CMAKE_SOURCE_DIR}/src ${KAEDE_WEB_PREFIX}/include/SDL2
                                              ${KAEDE_WEB_PREFIX}/include)
target_include_directories(kaede_core SYSTEM PUBLIC ${KAEDE_HOST_HEADERS})
# The page packs the data at /game, the folder the game looks for beside itself.
target_compile_definitions(kaede_core PUBLIC KAEDE_SHIPPED_FONTS KAEDE_INSTALLED_DATA="/game")
target_compile_options(kaede_core PUBLIC ${KAEDE_WEB_FLAGS})
include(${CMAKE_SOURCE_DIR}/cmake/Cp932.cmake)
include(${CMAKE_SOURCE_DIR}/cmake/StageTargets.cmake)

add_executable(kaede_web ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
set_target_properties(kaede_web PROPERTIES OUTPUT_NAME index SUFFIX .html
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# libmpg123 streams the songs (src/platform/audio/SongStream.cpp).
foreach(lib SDL2_image SDL2_ttf freetype SDL2_mixer SDL2 z mpg123)
  # A library found under another prefix (the libraries made again by another recipe) is looked for afresh: the
  # cache would otherwise keep linking the old one.
  string(FIND "${KAEDE_WEB_LIB_${lib}}" "${KAEDE_WEB_PREFIX}/lib/" at)
  if(NOT at EQUAL 0)
    unset(KAEDE_WEB_LIB_${lib} CACHE)
  endif()
  find_library(KAEDE_WEB_LIB_${lib} NAMES ${lib} PATHS ${KAEDE_WEB_PREFIX}/lib NO_DEFAULT_PATH REQUIRED
               NO_CMAKE_FIND_ROOT_PATH)
  list(APPEND KAEDE_WEB_LIBS ${KAEDE_WEB_LIB_${lib}})
endforeach()
target_link_libraries(kaede_web PRIVATE kaede_core ${KAEDE_WEB_LIBS})
set(KAEDE_WEB_PAGE ${CMAKE_SOURCE_DIR}/web)
target_link_options(kaede_web PRIVATE
  ${KAEDE_WEB_FLAGS}
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sEXIT_RUNTIME=0
  -sMINIFY_HTML=0
  # SDL's audio needs these two helpers of emscripten's library; read from a file, since a '$' does not
  # survive the way CMake hands link options to the shell.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${KAEDE_WEB_PAGE}/library-functions.txt
  "-sEXPORTED_FUNCTIONS=['_main','_KaedeCurrentFrame','_KaedeHoldTouchButtons','_KaedeSetClipboardText','_KaedeOpenStageCode','_KaedeChildProgramOutput','_KaedeChildProgramEnded']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','callMain']"
  --shell-file ${KAEDE_WEB_PAGE}/shell.html
  "SHELL:--pre-js ${KAEDE_WEB_PAGE}/pre.js"
  "SHELL:--pre-js ${KAEDE_WEB_PAGE}/child.js"
  --preload-file ${KAEDE_WEB_DATA}@/game)
# The data is packed when linking, so a changed picture or stage links the page again.
file(GLOB_RECURSE KAEDE_WEB_DATA_FILES ${KAEDE_WEB_DATA}/*)
set_property(TARGET kaede_web APPEND PROPERTY LINK_DEPENDS ${KAEDE_WEB_PAGE}/shell.html ${KAEDE_WEB_PAGE}/pre.js
             ${KAEDE_WEB_PAGE}/child.js
             ${KAEDE_WEB_PAGE}/library-functions.txt ${KAEDE_WEB_DATA_FILES})

# The installable page: its manifest and the game's icons beside it; then the page's own scripts minified, the
# offline worker stamped with the files' version, and compressed copies of every file (tools/web/finish_page.py).
find_program(KAEDE_TERSER terser REQUIRED)
add_custom_command(TARGET kaede_web POST_BUILD
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/make_icons.py ${CMAKE_BINARY_DIR}/icons kaede
  COMMAND ${CMAKE_COMMAND} -E copy ${KAEDE_WEB_PAGE}/manifest.webmanifest ${CMAKE_BINARY_DIR}/
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web/finish_page.py ${CMAKE_BINARY_DIR} --terser ${KAEDE_TERSER}
          --worker-template ${KAEDE_WEB_PAGE}/sw.js)
set_property(TARGET kaede_web APPEND PROPERTY LINK_DEPENDS ${KAEDE_WEB_PAGE}/manifest.webmanifest
             ${KAEDE_WEB_PAGE}/sw.js ${CMAKE_SOURCE_DIR}/tools/make_icons.py ${CMAKE_SOURCE_DIR}/tools/web/finish_page.py)

# The stage solver behind the editor's "can it be cleared?", run by the page in a Web Worker (web/child.js starts
# web/solver-worker.js, which loads this build). It reads the stages and the script from a data package of its own.
add_executable(kaede_solver_web ${CMAKE_SOURCE_DIR}/tools/solver/Solver.cpp)
set_target_properties(kaede_solver_web PROPERTIES OUTPUT_NAME solver SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(kaede_solver_web PRIVATE kaede_core ${KAEDE_WEB_LIBS})
target_link_options(kaede_solver_web PRIVATE
  ${KAEDE_WEB_FLAGS}
  -sENVIRONMENT=worker,node
  -sMODULARIZE=1
  -sEXPORT_NAME=KaedeSolver
  -sALLOW_MEMORY_GROWTH=1
  -sINVOKE_RUN=0
  -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=['FS','callMain','HEAP8']"
  # Each kept whole with its value: CMake would fold a repeated option into one.
  "SHELL:--preload-file ${KAEDE_WEB_DATA}/stage@/game/stage"
  "SHELL:--preload-file ${KAEDE_WEB_DATA}/dat@/game/dat")
add_custom_command(TARGET kaede_solver_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${KAEDE_WEB_PAGE}/solver-worker.js ${CMAKE_BINARY_DIR}/)
set_property(TARGET kaede_solver_web APPEND PROPERTY LINK_DEPENDS ${KAEDE_WEB_PAGE}/solver-worker.js
             ${KAEDE_WEB_DATA_FILES})
# The offline worker keeps the solver's files too, so it is stamped after both are built.
add_dependencies(kaede_web kaede_solver_web)
