# What the installation and the Debian package hold besides the programs: the man pages, and with
# the application its AppStream metainfo. `cpack -G DEB` in the build folder makes the package.

set(KANAMEDA_MAN_PAGES kanameda-cli.1)
if(KANAMEDA_BUILD_GUI)
    list(APPEND KANAMEDA_MAN_PAGES kanameda.1)
    install(FILES resources/io.github.kanameda.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# Debian keeps man pages compressed; -n leaves out the name and time, so the bytes stay the same.
set(KANAMEDA_COMPRESSED_MAN_PAGES)
foreach(page ${KANAMEDA_MAN_PAGES})
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/resources/man/${page})
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
        COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${source} ${compressed}
        DEPENDS ${source}
        VERBATIM)
    list(APPEND KANAMEDA_COMPRESSED_MAN_PAGES ${compressed})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${KANAMEDA_COMPRESSED_MAN_PAGES})
install(FILES ${KANAMEDA_COMPRESSED_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kanameda)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "kanameda developers <kanameda@invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "catalogue of folders and files kept in the folders themselves")
set(CPACK_PACKAGE_DESCRIPTION
    "kanameda (カナメダ) keeps a catalogue of folders and files inside the file system: every managed
folder holds one plain HTML management file, f_index.htm, with one row per registered folder or
file, linked into a web that a browser can follow. The application shows the catalogue as a tree,
searches it and registers, corrects, deletes and reorders entries; kanameda-cli lists, searches
and registers from a shell, without a display.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Debian packages of the libraries the programs link, worked out by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
