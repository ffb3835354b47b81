# Builds the template database from the schema and one CSV file per reference table
# (file name = table name, first line = column names).  Run with cmake -P.
find_program(SQLITE3 sqlite3 REQUIRED)

set(script "${OUTPUT}.sql")
file(WRITE ${script} ".bail on\n.read '${SCHEMA}'\nBEGIN;\n")
file(GLOB tables ${REFERENCE_DIR}/*.csv)
list(SORT tables)
foreach(csv IN LISTS tables)
    get_filename_component(table ${csv} NAME_WE)
    file(APPEND ${script} ".import --csv --skip 1 '${csv}' ${table}\n")
endforeach()
file(APPEND ${script} "COMMIT;\n")

file(REMOVE ${OUTPUT} ${OUTPUT}.tmp)
execute_process(COMMAND ${SQLITE3} ${OUTPUT}.tmp
    INPUT_FILE ${script}
    RESULT_VARIABLE result
    ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
    file(REMOVE ${OUTPUT}.tmp)
    message(FATAL_ERROR "template database: ${errors}")
endif()
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
file(REMOVE ${script})
