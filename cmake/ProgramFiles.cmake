# Files of the program directory that are not compiled: the template database, the
# workgroup file, the settings and the help document.

file(GLOB BRAX_REFERENCE_CSV CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/reference/*.csv)
set(BRAX_TEMPLATE_DB ${BRAX_PROGRAM_DIR}/BRAXSemestral14_modelo.mdb)
add_custom_command(
    OUTPUT ${BRAX_TEMPLATE_DB}
    COMMAND ${CMAKE_COMMAND}
            -DSCHEMA=${CMAKE_SOURCE_DIR}/data/schema.sql
            -DREFERENCE_DIR=${CMAKE_SOURCE_DIR}/data/reference
            -DOUTPUT=${BRAX_TEMPLATE_DB}
            -P ${CMAKE_SOURCE_DIR}/cmake/BuildTemplate.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/data/schema.sql ${BRAX_REFERENCE_CSV}
            ${CMAKE_SOURCE_DIR}/cmake/BuildTemplate.cmake
    COMMENT "Building the template database"
    VERBATIM)

set(BRAX_SETTINGS ${BRAX_PROGRAM_DIR}/BRAXSemestral14.ini)
add_custom_command(
    OUTPUT ${BRAX_SETTINGS}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/BRAXSemestral14.ini ${BRAX_SETTINGS}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/BRAXSemestral14.ini
    VERBATIM)

set(BRAX_WORKGROUP ${BRAX_PROGRAM_DIR}/BRAXSemestral14.mdw)
add_custom_command(
    OUTPUT ${BRAX_WORKGROUP}
    COMMAND brax_grupo_trabalho ${BRAX_SETTINGS} ${BRAX_WORKGROUP}
    DEPENDS brax_grupo_trabalho ${BRAX_SETTINGS}
    COMMENT "Writing the workgroup file"
    VERBATIM)

set(BRAX_HELP ${BRAX_PROGRAM_DIR}/BRAXSemestral14.html)
add_custom_command(
    OUTPUT ${BRAX_HELP}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/help/BRAXSemestral14.html ${BRAX_HELP}
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/help/BRAXSemestral14.html
    VERBATIM)

add_custom_target(program_files ALL
    DEPENDS ${BRAX_TEMPLATE_DB} ${BRAX_SETTINGS} ${BRAX_WORKGROUP} ${BRAX_HELP})
add_dependencies(BRAXSemestral14 program_files)
