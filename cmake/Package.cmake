# The Debian package of the program, built by CPack: cmake --build build --target package
# (scripts/pacote does the same and says where the package is).
#
# Everything the program finds beside its executable is installed in one program folder,
# /usr/lib/brax-semestral14, which nobody may write: the program then keeps each user's
# database, settings and written declarations in the user's data folder.  /usr/bin holds links
# to the program and to braxs; the desktop finds the menu entry, the icon, the metadata and the
# man page in their usual places.

set(BRAX_PACKAGE_NAME brax-semestral14)
set(BRAX_INSTALL_PROGRAM_DIR lib/${BRAX_PACKAGE_NAME})
# Files made for the package only: the links, the icons, the compressed man page.
set(BRAX_PACKAGE_STAGE ${CMAKE_BINARY_DIR}/pacote)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The program folder.
install(TARGETS BRAXSemestral14 braxs recepcao_local RUNTIME DESTINATION ${BRAX_INSTALL_PROGRAM_DIR})
install(TARGETS Varnel LIBRARY DESTINATION ${BRAX_INSTALL_PROGRAM_DIR})
install(FILES
    ${BRAX_PROGRAM_DIR}/BRAXSemestral14_modelo.mdb
    ${BRAX_PROGRAM_DIR}/BRAXSemestral14.mdw
    ${BRAX_PROGRAM_DIR}/BRAXSemestral14.ini
    ${BRAX_PROGRAM_DIR}/BRAXSemestral14.html
    ${BRAX_PROGRAM_DIR}/PALDOR21.DLL
    DESTINATION ${BRAX_INSTALL_PROGRAM_DIR})

# The program and braxs on the PATH.  The program finds its folder through the link, since
# the executable's path the system reports is the link's target.
foreach(programa BRAXSemestral14 braxs)
    file(MAKE_DIRECTORY ${BRAX_PACKAGE_STAGE}/bin)
    file(CREATE_LINK ../${BRAX_INSTALL_PROGRAM_DIR}/${programa} ${BRAX_PACKAGE_STAGE}/bin/${programa}
         SYMBOLIC)
    install(FILES ${BRAX_PACKAGE_STAGE}/bin/${programa} DESTINATION bin)
endforeach()

# The desktop: menu entry, metadata, icon in every size of the icon theme, man page.
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/${BRAX_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/${BRAX_APP_ID}.metainfo.xml DESTINATION share/metainfo)

set(BRAX_ICON_STAMP ${BRAX_PACKAGE_STAGE}/icones.feito)
add_custom_command(
    OUTPUT ${BRAX_ICON_STAMP}
    COMMAND brax_icone ${BRAX_PACKAGE_STAGE}/icons/hicolor ${BRAX_APP_ID}
    COMMAND ${CMAKE_COMMAND} -E touch ${BRAX_ICON_STAMP}
    DEPENDS brax_icone
    COMMENT "Drawing the program's icon"
    VERBATIM)
install(DIRECTORY ${BRAX_PACKAGE_STAGE}/icons DESTINATION share)

set(BRAX_MAN_PAGE ${BRAX_PACKAGE_STAGE}/braxs.1.gz)
add_custom_command(
    OUTPUT ${BRAX_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/braxs.1 ${BRAX_PACKAGE_STAGE}/braxs.1
    COMMAND gzip -9nf ${BRAX_PACKAGE_STAGE}/braxs.1
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/braxs.1
    VERBATIM)
install(FILES ${BRAX_MAN_PAGE} DESTINATION share/man/man1)

add_custom_target(package_files ALL DEPENDS ${BRAX_ICON_STAMP} ${BRAX_MAN_PAGE})

# Nobody may write the program folder, the superuser included (the program then keeps even
# root's files in root's own data folder).  Only the package's staging tree gets this: an
# install by hand elsewhere keeps a folder its owner can write.  The staging tree is made
# writable again once the package is built, so the next build can clear it.
set(BRAX_STAGED_PROGRAM_DIR
    "\${CPACK_TEMPORARY_DIRECTORY}\${CPACK_PACKAGING_INSTALL_PREFIX}/${BRAX_INSTALL_PROGRAM_DIR}")
set(BRAX_READ_EXECUTE "OWNER_READ OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE")
file(WRITE ${BRAX_PACKAGE_STAGE}/somente_leitura.cmake
     "file(CHMOD \"${BRAX_STAGED_PROGRAM_DIR}\" PERMISSIONS ${BRAX_READ_EXECUTE})\n")
file(WRITE ${BRAX_PACKAGE_STAGE}/gravavel.cmake
     "file(CHMOD \"${BRAX_STAGED_PROGRAM_DIR}\" PERMISSIONS OWNER_WRITE ${BRAX_READ_EXECUTE})\n")
set(CPACK_PRE_BUILD_SCRIPTS ${BRAX_PACKAGE_STAGE}/somente_leitura.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${BRAX_PACKAGE_STAGE}/gravavel.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${BRAX_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Secretaria da Orval do Brasil")
set(CPACK_PACKAGE_CONTACT "Secretaria da Orval do Brasil <brax@zev.orval.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "BRAX Semestral 1.4 - preenchimento da Declaração BRAX")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Programa com que uma empresa prepara a sua Declaração BRAX semestral: os débitos
tributários federais apurados no semestre e os créditos vinculados a cada débito. Verifica
as pendências, grava o arquivo de entrega, imprime a declaração e o recibo, importa
declarações e faz cópias de segurança. Inclui braxs, a ferramenta de linha de comando.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.zev.orval.example")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps finds the libraries the executables link (Qt, zlib, OpenSSL's libcrypto);
# these are what they load or read at run time: the SQLite driver of Qt SQL, the fonts the
# screens and printouts ask for, the toolbar's icons and Qt's own Portuguese texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, fonts-liberation, adwaita-icon-theme, qt6-translations-l10n")
include(CPack)
