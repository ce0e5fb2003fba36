# SPDX-License-Identifier: MIT
# yurn(1) and yurn-sim(1), written by hand in docs/man (the version filled
# in here), and yurn's shell completions for bash, zsh and fish, at the
# places each shell looks for completions of installed programs.
set(YURN_MAN_DIR ${PROJECT_BINARY_DIR}/man)
foreach(page yurn yurn-sim)
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page}.1.in ${YURN_MAN_DIR}/${page}.1 @ONLY)
endforeach()
install(FILES ${YURN_MAN_DIR}/yurn.1 ${YURN_MAN_DIR}/yurn-sim.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/tools/completion/yurn.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME yurn)
install(FILES ${PROJECT_SOURCE_DIR}/tools/completion/_yurn
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${PROJECT_SOURCE_DIR}/tools/completion/yurn.fish
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
