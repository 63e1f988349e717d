# Installation and packaging: the programs into bin/, a manual page each into man1/, the
# examples and the language guides into the documentation directory; a Debian package of all
# of it with CPack. Included by the top-level CMakeLists.txt after the targets exist.
include(GNUInstallDirs)

# One version for the package and the manual pages' footers (tests/install/check.sh compares).
set(LANGUAGES_VERSION 0.1.0)

set(_programs velt)
if(TARGET tamburk)
  list(APPEND _programs tamburk pelvo)
endif()
if(TARGET steps)
  list(APPEND _programs steps)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/steps.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
install(TARGETS ${_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

foreach(_program ${_programs})
  install(FILES ${PROJECT_SOURCE_DIR}/docs/man/${_program}.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/docs/guide-interp.md ${PROJECT_SOURCE_DIR}/docs/guide-velt.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# The guides' worked examples are re-run against the programs just built, so that the outputs
# the guides show cannot drift from what the programs print.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  set(_path $<TARGET_FILE_DIR:velt>)
  set(_guides ${PROJECT_SOURCE_DIR}/docs/guide-velt.md)
  if(TARGET tamburk)
    string(APPEND _path ":$<TARGET_FILE_DIR:tamburk>")
    list(APPEND _guides ${PROJECT_SOURCE_DIR}/docs/guide-interp.md)
  endif()
  add_test(NAME docs/guide-examples
           COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/install/guides.py
                   --path "${_path}" ${_guides})
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${LANGUAGES_VERSION})
set(CPACK_PACKAGE_CONTACT "The languages developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "interpreter and checker for two small imperative languages")
set(CPACK_PACKAGE_DESCRIPTION
    "Three console programs for two small imperative languages.\n\
tamburk runs a program of the interpreted language from the file\n\
komando1, executing every statement the moment it has recognised it;\n\
pelvo is the same interpreter with trace lines that name every grammar\n\
routine it enters. velt checks a program of the second language and\n\
prints the trace of a shunting-yard conversion and a table of the\n\
assigned variables. steps runs any of the three and writes what it\n\
does, step by step, as JSON Lines. Manual pages, language guides and example programs\n\
are included.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION interpreters)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends is computed from the libraries the programs link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_GENERATOR DEB)
include(CPack)
