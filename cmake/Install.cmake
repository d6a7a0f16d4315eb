# What "cmake --install" puts under the prefix, and the Debian package CPack makes of it
# ("make package"): both programs, their manual pages, the help pages, the examples, the
# folder watch's systemd user unit, the desktop entry, the icons and the AppStream metadata.
include(GNUInstallDirs)

install(TARGETS pentravisor-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET pentravisor)
  install(TARGETS pentravisor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The installed programs resolve every symbol at start, so their relocation tables can be
# read-only from the first instruction on.
foreach(program pentravisor-cli pentravisor)
  if(TARGET ${program})
    target_link_options(${program} PRIVATE LINKER:-z,relro LINKER:-z,now)
  endif()
endforeach()

# Manual pages from each program's --help.
set(man_pages "")
foreach(program pentravisor-cli pentravisor)
  if(NOT TARGET ${program})
    continue()
  endif()
  if(program STREQUAL "pentravisor")
    set(summary "import XML files into SQLite databases")
    set(description "Without parameters the program opens its main window: log on to an SQLite database, pick an XML file, a folder of them or a web address, choose the element that holds the records and run the import. With parameters it runs unattended, exactly as pentravisor-cli does.")
  else()
    set(summary "import XML files into SQLite databases without a window")
    set(description "Runs saved import sessions and SQL scripts unattended: from a terminal, a shell script or a scheduled task. Progress and the log's lines show on a terminal; the log file gets every run's report.")
  endif()
  set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${program}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DNAME=${program} "-DSUMMARY=${summary}"
            "-DDESCRIPTION=${description}" -DVERSION=${PROJECT_VERSION} -DOUTPUT=${page}
            -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    COMMAND gzip -9nf ${page}
    DEPENDS ${program} ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "Manual page ${program}(1)")
  set(page ${page}.gz)
  list(APPEND man_pages ${page})
endforeach()
add_custom_target(pentra_man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The help pages and examples, where the program looks for them beside its folder.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pentravisor/help)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/screenshots/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pentravisor/screenshots)

# The package's own documents, in the folder named after the package (not the project).
set(PENTRA_PACKAGE_CONTACT "Pentravisor maintainers <pentravisor@localhost>" CACHE STRING
    "Maintainer of the Debian package and of its changelog: a name and a mail address")
set(doc_folder ${CMAKE_INSTALL_DATADIR}/doc/pentravisor)
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  COMMAND gzip -9nkf ${CMAKE_CURRENT_BINARY_DIR}/changelog
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog)
add_custom_target(pentra_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${doc_folder})
install(FILES ${PROJECT_SOURCE_DIR}/data/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME pentravisor)
install(FILES ${PROJECT_SOURCE_DIR}/examples/orders.xml ${PROJECT_SOURCE_DIR}/examples/orders.xif
              ${PROJECT_SOURCE_DIR}/examples/orders.sql
        DESTINATION ${CMAKE_INSTALL_DATADIR}/pentravisor/examples)

# The systemd user unit of the folder watch.
install(FILES "${PROJECT_SOURCE_DIR}/data/pentravisor-watch@.service" DESTINATION lib/systemd/user)

if(TARGET pentravisor)
  # The launcher: desktop entry, the window's own icon in the hicolor theme (SVG, and PNGs
  # drawn from it when rsvg-convert is there), AppStream metadata.
  set(icon ${PROJECT_SOURCE_DIR}/src/ui/resources/icons/pentravisor.svg)
  install(FILES ${PROJECT_SOURCE_DIR}/data/pentravisor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  find_program(RSVG_CONVERT rsvg-convert)
  if(RSVG_CONVERT)
    set(pngs "")
    foreach(size 16 32 48 64 128 256)
      set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/pentravisor.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon}
        DEPENDS ${icon})
      list(APPEND pngs ${png})
      install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(pentra_icons ALL DEPENDS ${pngs})
  endif()

  # Screenshots in the metadata need a web address to point at; a build that has one sets
  # PENTRA_SCREENSHOT_URL (the folder that holds docs/screenshots).
  set(PENTRA_SCREENSHOT_URL "" CACHE STRING "Web folder of the screenshots named in the AppStream metadata")
  set(PENTRA_METAINFO_SCREENSHOTS "")
  if(PENTRA_SCREENSHOT_URL)
    set(PENTRA_METAINFO_SCREENSHOTS "  <screenshots>\n    <screenshot type=\"default\">\n      <caption>The main window logged on to a database</caption>\n      <image>${PENTRA_SCREENSHOT_URL}/main-window.png</image>\n    </screenshot>\n  </screenshots>\n")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/data/com.corvanti.Pentravisor.metainfo.xml
                 ${CMAKE_CURRENT_BINARY_DIR}/com.corvanti.Pentravisor.metainfo.xml @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/com.corvanti.Pentravisor.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pentravisor)
set(CPACK_PACKAGE_VENDOR "Corvanti")
set(CPACK_PACKAGE_CONTACT "${PENTRA_PACKAGE_CONTACT}")
# CPack puts the summary first; the description below it is the extended text (lines of at
# most 80 characters, no leading blanks: a leading blank would show the line verbatim).
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Import XML files into SQLite databases")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pentravisor imports XML files, folders of them and web feeds into SQLite
tables, in a window or unattended from the command line, shell scripts and
scheduled tasks. No row is lost silently: failed rows go to a bad-row file.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded as plugins, so dpkg-shlibdeps cannot see them: the SVG icons.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_SECTION database)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cron, xdg-utils")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
