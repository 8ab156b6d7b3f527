# What the installation and the Debian packages hold besides the programs: the man pages (English
# in man1, Japanese in ja/man1), with the application its AppStream metainfo, and for each package
# its licence and changelog. `cpack -G DEB` in the build folder makes two packages from one build,
# one CPack component each:
#   kanameda-cli (component cli): the command line, on QtCore alone;
#   kanameda     (component gui): the window, which depends on kanameda-cli of the same version.
# With -DKANAMEDA_BUILD_GUI=OFF only kanameda-cli is made.

set(KANAMEDA_CONTACT "kanameda developers <kanameda@users.noreply.github.com>")
set(KANAMEDA_HOMEPAGE "https://github.com/kanameda/kanameda")
set(KANAMEDA_COPYRIGHT "2026 kanameda developers")

set(KANAMEDA_COMPONENTS cli)
set(KANAMEDA_PACKAGE_cli kanameda-cli)
set(KANAMEDA_PACKAGE_gui kanameda)
if(KANAMEDA_BUILD_GUI)
    list(APPEND KANAMEDA_COMPONENTS gui)
    install(FILES resources/io.github.kanameda.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT gui)
endif()

# The package's version is the project's, and its Debian revision that of the changelog's top
# entry; a new version needs its entry first.
file(STRINGS packaging/changelog KANAMEDA_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT KANAMEDA_CHANGELOG_TOP MATCHES "^kanameda \\(([^ )-]+)-([^ )-]+)\\) ")
    message(FATAL_ERROR "packaging/changelog: the top line names no version: ${KANAMEDA_CHANGELOG_TOP}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/changelog: the top entry is for ${CMAKE_MATCH_1}, the project is "
        "${PROJECT_VERSION}: add an entry for this version")
endif()
set(KANAMEDA_DEBIAN_REVISION ${CMAKE_MATCH_2})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)

# Debian keeps man pages and changelogs compressed; -n leaves out the name and time, so the bytes
# stay the same from one build to the next.
set(KANAMEDA_COMPRESSED_FILES)
function(kanameda_gzip source compressed)
    get_filename_component(folder ${compressed} DIRECTORY)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${source} ${compressed}
        DEPENDS ${source}
        VERBATIM)
    set(KANAMEDA_COMPRESSED_FILES ${KANAMEDA_COMPRESSED_FILES} ${compressed} PARENT_SCOPE)
endfunction()

# Each program's man page, in English (shown under LANG=C) and in Japanese.
set(KANAMEDA_MAN_cli kanameda-cli.1)
set(KANAMEDA_MAN_gui kanameda.1)
set(KANAMEDA_MAN_SOURCE_en ${CMAKE_CURRENT_SOURCE_DIR}/resources/man)
set(KANAMEDA_MAN_SOURCE_ja ${CMAKE_CURRENT_SOURCE_DIR}/resources/man/ja)
set(KANAMEDA_MAN_FOLDER_en man1)
set(KANAMEDA_MAN_FOLDER_ja ja/man1)
foreach(component ${KANAMEDA_COMPONENTS})
    foreach(language en ja)
        set(page ${KANAMEDA_MAN_${component}})
        set(compressed ${CMAKE_CURRENT_BINARY_DIR}/man/${KANAMEDA_MAN_FOLDER_${language}}/${page}.gz)
        kanameda_gzip(${KANAMEDA_MAN_SOURCE_${language}}/${page} ${compressed})
        install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/${KANAMEDA_MAN_FOLDER_${language}}
            COMPONENT ${component})
    endforeach()
endforeach()

# Each package's machine-readable copyright file, its licence text taken from LICENSE (from its
# permission notice on, each line indented by one space and an empty line written as " ."), and
# its changelog.
file(READ LICENSE KANAMEDA_LICENSE_TEXT)
string(FIND "${KANAMEDA_LICENSE_TEXT}" "Permission is hereby granted" KANAMEDA_LICENSE_START)
if(KANAMEDA_LICENSE_START LESS 0)
    message(FATAL_ERROR "LICENSE: no permission notice found")
endif()
string(SUBSTRING "${KANAMEDA_LICENSE_TEXT}" ${KANAMEDA_LICENSE_START} -1 KANAMEDA_LICENSE_TEXT)
string(STRIP "${KANAMEDA_LICENSE_TEXT}" KANAMEDA_LICENSE_TEXT)
string(REGEX REPLACE "\n\n" "\n.\n" KANAMEDA_LICENSE_TEXT "${KANAMEDA_LICENSE_TEXT}")
string(REGEX REPLACE "\n" "\n " KANAMEDA_LICENSE_TEXT " ${KANAMEDA_LICENSE_TEXT}")
configure_file(packaging/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/doc/copyright @ONLY)
kanameda_gzip(${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog
    ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.Debian.gz)
foreach(component ${KANAMEDA_COMPONENTS})
    set(package ${KANAMEDA_PACKAGE_${component}})
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/doc/copyright ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
    # What lintian is told to pass over, and why (packaging/lintian-overrides).
    configure_file(packaging/lintian-overrides.in ${CMAKE_CURRENT_BINARY_DIR}/lintian/${package} @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/lintian/${package}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides COMPONENT ${component})
endforeach()

add_custom_target(package_files ALL DEPENDS ${KANAMEDA_COMPRESSED_FILES})

# A stripped program still holds the compiler's .comment and the .note section, which nothing
# reads at run time; Debian's strip takes them out as well.
set(KANAMEDA_PROGRAM_cli kanameda-cli)
set(KANAMEDA_PROGRAM_gui kanameda)
foreach(component ${KANAMEDA_COMPONENTS})
    set(program "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${KANAMEDA_PROGRAM_${component}}")
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                \"${program}\" COMMAND_ERROR_IS_FATAL ANY)
        endif()"
        COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kanameda)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KANAMEDA_CONTACT})
set(CPACK_PACKAGE_HOMEPAGE_URL ${KANAMEDA_HOMEPAGE})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${KANAMEDA_COMPONENTS})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${KANAMEDA_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Debian packages of the libraries the programs link, worked out by dpkg-shlibdeps, and
# kanameda's dependency on kanameda-cli (= this version).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_GUI_DEPENDS cli)

set(KANAMEDA_DESCRIPTION_INTRO
    "kanameda (カナメダ) keeps a catalogue of folders and files inside the file
system: every managed folder holds one plain HTML management file,
f_index.htm (code page 932), with one row per registered folder or file.
Registered folders link to their own management file, so the files form a
web that a browser can follow, on any machine the disk is taken to.")

set(CPACK_DEBIAN_CLI_PACKAGE_NAME kanameda-cli)
set(CPACK_DEBIAN_CLI_PACKAGE_SOURCE kanameda)
set(CPACK_DEBIAN_CLI_DESCRIPTION
    "catalogue of folders and files kept in the folders - command line
${KANAMEDA_DESCRIPTION_INTRO}

This package holds kanameda-cli, which lists, searches, registers and checks
the catalogue from a shell or a script, without a display. It needs QtCore
alone; the window is in the package kanameda.")

set(CPACK_DEBIAN_GUI_PACKAGE_NAME kanameda)
set(CPACK_DEBIAN_GUI_DESCRIPTION
    "catalogue of folders and files kept in the folders themselves
${KANAMEDA_DESCRIPTION_INTRO}

This package holds the application, with a Japanese interface on seven
pages: it shows the catalogue as a tree, searches it, registers, deletes,
reorders and corrects entries, manages files and their memos, and checks
the catalogue against the disk, repairing it after a preview.")
include(CPack)
