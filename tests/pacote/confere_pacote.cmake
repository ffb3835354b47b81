# Builds the Debian package from a built tree (nothing is installed on this machine), lists it,
# and checks that it holds the program folder, the links, the desktop files and the man page,
# that it depends on what the program loads at run time, and that its desktop entry, metadata
# and man page pass their validators.
#
#   cmake -DBUILD=<build tree> -DCPACK=<cpack> -P tests/pacote/confere_pacote.cmake

set(saida "${BUILD}/pacote-teste")
# The program folder is read-only in the package, and so where it was staged or extracted.
function(remove_saida)
    if(EXISTS "${saida}")
        execute_process(COMMAND chmod -R u+w "${saida}")
        file(REMOVE_RECURSE "${saida}")
    endif()
endfunction()
remove_saida()
execute_process(
    COMMAND ${CPACK} --config "${BUILD}/CPackConfig.cmake" -B "${saida}"
    WORKING_DIRECTORY "${BUILD}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
file(GLOB pacote "${saida}/*.deb")
if(NOT status EQUAL 0 OR NOT pacote)
    message(FATAL_ERROR "cpack failed:\n${output}")
endif()

execute_process(COMMAND dpkg-deb -c "${pacote}" OUTPUT_VARIABLE conteudo RESULT_VARIABLE status)
execute_process(COMMAND dpkg-deb -f "${pacote}" Depends OUTPUT_VARIABLE depende)
message(STATUS "${pacote}\nDepends: ${depende}\n${conteudo}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb cannot read ${pacote}")
endif()

set(falhas "")
set(programa "usr/lib/brax-semestral14")
set(id "example.orval.zev.braxsemestral14")
foreach(caminho
        "${programa}/BRAXSemestral14" "${programa}/braxs" "${programa}/recepcao_local"
        "${programa}/libVarnel.so" "${programa}/BRAXSemestral14_modelo.mdb"
        "${programa}/BRAXSemestral14.mdw" "${programa}/BRAXSemestral14.ini"
        "${programa}/BRAXSemestral14.html" "${programa}/PALDOR21.DLL"
        "usr/bin/BRAXSemestral14 -> ../lib/brax-semestral14/BRAXSemestral14"
        "usr/bin/braxs -> ../lib/brax-semestral14/braxs"
        "usr/share/applications/${id}.desktop" "usr/share/metainfo/${id}.metainfo.xml"
        "usr/share/icons/hicolor/48x48/apps/${id}.png"
        "usr/share/icons/hicolor/256x256/apps/${id}.png"
        "usr/share/man/man1/braxs.1.gz")
    string(FIND "${conteudo}" " ./${caminho}\n" at)
    if(at EQUAL -1)
        list(APPEND falhas "missing: ${caminho}")
    endif()
endforeach()
# The working database and anything a user writes are never part of the package.
if(conteudo MATCHES "BRAXSemestral14\\.mdb\n|\\.lck\n|Declaracoes Gravadas")
    list(APPEND falhas "the package holds a user's file")
endif()
# Nobody, the superuser included, may write the program folder.
if(NOT conteudo MATCHES "dr-xr-xr-x [^\n]* \\./${programa}/\n")
    list(APPEND falhas "the program folder is not read-only")
endif()
foreach(dependencia libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6printsupport6
        libqt6sql6-sqlite zlib1g libssl3 fonts-liberation adwaita-icon-theme
        qt6-translations-l10n)
    if(NOT depende MATCHES "(^|, )${dependencia}( |,|\n|$)")
        list(APPEND falhas "Depends lacks ${dependencia}")
    endif()
endforeach()

# The validators, on the files as the package holds them.
set(extraido "${saida}/extraido")
execute_process(COMMAND dpkg-deb -x "${pacote}" "${extraido}")
foreach(validacao
        "desktop-file-validate;${extraido}/usr/share/applications/${id}.desktop"
        "appstreamcli;validate;--no-net;${extraido}/usr/share/metainfo/${id}.metainfo.xml"
        "man;--warnings;-l;${extraido}/usr/share/man/man1/braxs.1.gz")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80 ${validacao}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE erros)
    if(NOT status EQUAL 0 OR NOT erros STREQUAL "")
        list(APPEND falhas "${validacao}: ${erros}${output}")
    endif()
endforeach()
remove_saida()

if(falhas)
    list(JOIN falhas "\n" texto)
    message(FATAL_ERROR "${texto}")
endif()
