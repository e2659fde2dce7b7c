# The English catalogue: po/en.po compiled into the game folder's locale/en/LC_MESSAGES/kaede.mo.
find_program(KAEDE_MSGFMT msgfmt REQUIRED)
set(KAEDE_ENGLISH_MO ${KAEDE_GAME_DIR}/locale/en/LC_MESSAGES/kaede.mo)
add_custom_command(
  OUTPUT ${KAEDE_ENGLISH_MO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KAEDE_GAME_DIR}/locale/en/LC_MESSAGES
  # --check refuses a translation whose %-directives differ from its original's.
  COMMAND ${KAEDE_MSGFMT} --check -o ${KAEDE_ENGLISH_MO} ${CMAKE_SOURCE_DIR}/po/en.po
  DEPENDS ${CMAKE_SOURCE_DIR}/po/en.po
  COMMENT "Compiling the English texts"
  VERBATIM)
add_custom_target(kaede_translations ALL DEPENDS ${KAEDE_ENGLISH_MO})
