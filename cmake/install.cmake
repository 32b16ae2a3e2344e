# SPDX-License-Identifier: GPL-3.0-or-later
# Where the installed program and its companion files go (/usr for the Debian package).
install(TARGETS pelodek RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS pelodek_upload pelodek_keyring pelodek_tidy pelodek_preview LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/pelodek)
install(FILES data/PelodekC.ini data/PelodekCl.html data/PelodekEx.html data/mystyle.css
  DESTINATION ${CMAKE_INSTALL_DATADIR}/pelodek)
install(FILES data/pelodek.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Files that name the version are made from a template <file>.in that writes it as @PROJECT_VERSION@.
function(configure_versioned source)
  configure_file(${CMAKE_SOURCE_DIR}/${source}.in ${CMAKE_BINARY_DIR}/versioned/${source} @ONLY)
endfunction()
configure_versioned(data/org.pelodek.Pelodek.metainfo.xml)
install(FILES ${CMAKE_BINARY_DIR}/versioned/data/org.pelodek.Pelodek.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ui/icons/pelodek.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages and the package's changelog are installed compressed, as Debian expects.
function(install_gzipped source destination)
  configure_versioned(${source})
  set(versioned ${CMAKE_BINARY_DIR}/versioned/${source})
  get_filename_component(name ${source} NAME)
  string(MAKE_C_IDENTIFIER ${source} id)
  set(gz ${CMAKE_BINARY_DIR}/gz/${id}/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E copy ${versioned} ${CMAKE_BINARY_DIR}/gz/${id}/${name}
    COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/gz/${id}/${name}
    DEPENDS ${versioned} VERBATIM)
  add_custom_target(gz_${id} ALL DEPENDS ${gz})
  install(FILES ${gz} DESTINATION ${destination})
endfunction()
install_gzipped(man/pelodek.1 ${CMAKE_INSTALL_MANDIR}/man1)
install_gzipped(man/ja/pelodek.1 ${CMAKE_INSTALL_MANDIR}/ja/man1)
install_gzipped(packaging/changelog ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME pelodek)
