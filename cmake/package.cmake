# Installing and the Debian package.
#
#   cmake --install build --prefix /opt/x --strip   installs the tree
#   (cd build && cpack -G DEB)                builds talmo-recebimento_<version>_<arch>.deb
#                                             and its -dbgsym .ddeb
#
# Installed (below the prefix, /usr in the package):
#   bin/talmo-host, bin/talmo-db, bin/talmo-integra, bin/talmo-scale-sim, bin/talmo-scale-probe
#   lib/talmo/libtalmo_recebimento.so          the module (talmo-host finds it there)
#   lib/systemd/user/                          the user units a tool ships, off by default
#   share/talmo/translations/talmo_{es,en}.qm  the interface translations (also built into the module)
#   share/applications/talmo-host.desktop
#   share/doc/talmo-recebimento/README.md
#
# Nothing installed carries an RPATH: the programs link the module's code
# statically and Qt from the system, and talmo-host opens the module by its
# path. The package's files are stripped; their debug information goes
# into the -dbgsym package.

install(FILES ${TALMO_QM_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/talmo/translations)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/talmo-recebimento)

set(CPACK_PACKAGE_NAME talmo-recebimento)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Talmo")
set(CPACK_PACKAGE_CONTACT "Talmo <suporte@talmo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Módulo de recebimento de gado, com o programa talmo-host e as ferramentas")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Not CPACK_STRIP_FILES: the DEB generator splits the debug information off
# (objcopy) into the -dbgsym package and strips the files itself; stripped
# first, it would find nothing to split.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
# The libraries the programs and the module link come from dpkg-shlibdeps;
# what they load by name at run time is listed here: Qt's SQLite and
# PostgreSQL drivers, CUPS's lp for raw tickets, Qt's own translations
# (qtbase_es.qm, qtbase_en.qm) for the dialogs' buttons.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql, cups-client, qt6-translations-l10n")
include(CPack)
