# Shell completions of kanameda-cli, installed where bash-completion, zsh and fish look for the
# completions of packaged programs. They go into the package's kanameda-cli component when the
# install rules read before this file made one.
get_cmake_property(KANAMEDA_INSTALL_COMPONENTS COMPONENTS)
if("kanameda-cli" IN_LIST KANAMEDA_INSTALL_COMPONENTS)
    set(KANAMEDA_COMPLETIONS_COMPONENT COMPONENT kanameda-cli)
else()
    set(KANAMEDA_COMPLETIONS_COMPONENT)
endif()

set(KANAMEDA_COMPLETIONS ${PROJECT_SOURCE_DIR}/resources/completions)
install(FILES ${KANAMEDA_COMPLETIONS}/kanameda-cli.bash
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME kanameda-cli
    ${KANAMEDA_COMPLETIONS_COMPONENT})
install(FILES ${KANAMEDA_COMPLETIONS}/_kanameda-cli
    DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions ${KANAMEDA_COMPLETIONS_COMPONENT})
install(FILES ${KANAMEDA_COMPLETIONS}/kanameda-cli.fish
    DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d ${KANAMEDA_COMPLETIONS_COMPONENT})
