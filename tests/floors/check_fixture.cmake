# Runs the floor check on a small tree and compares what it refuses with what it must refuse:
# every upward include named with its file and line, and nothing that stands on its floor.
#
#   cmake -DROOT=<source tree> -P tests/floors/check_fixture.cmake

set(fixture "${ROOT}/tests/floors/fixture")
execute_process(
    COMMAND ${CMAKE_COMMAND} -DROOT=${fixture} -P ${ROOT}/cmake/CheckFloors.cmake
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)

if(status EQUAL 0)
    message(FATAL_ERROR "the check passed a tree with upward includes:\n${output}")
endif()

set(expected
    "src/base/b.cpp:2: includes \"store/s.h\": store/ stands above base/"
    "src/store/s.h:1: includes \"debts/d.h\": debts/ stands above store/"
    "src/debts/d.cpp:1: includes \"ui/TelaK.h\": only screens (frm*, MDI*, Tela*) of debts/ may use the screen kit ui/"
    "src/ui/TelaK.h:1: includes \"app/MDIShell.h\": nothing includes the shell app/"
    "tools/cli/cli.h:2: includes \"ui/TelaK.h\": tools/ stands on the core only, not on the screen kit ui/"
    "tools/cli/cli.h:3: includes \"app/MDIShell.h\": nothing includes the shell app/"
    "src/novo: a folder on no floor of src/floors.txt"
    "7 upward include(s) or folder(s) off the floors")
foreach(line IN LISTS expected)
    string(FIND "${output}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the check did not say\n  ${line}\nIt said:\n${output}")
    endif()
endforeach()

# Allowed includes must not be named.
foreach(allowed "src/store/s.cpp" "src/debts/frmD.cpp" "src/ui/TelaK.cpp" "src/app/MDIShell.cpp"
                "tools/cli/main.cpp")
    string(FIND "${output}" "${allowed}:" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "the check refused an include on its floor in ${allowed}:\n${output}")
    endif()
endforeach()
