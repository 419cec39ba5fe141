# Helpers shared by every folder's CMakeLists.txt.

# formwork_test(NAME SOURCES... LIBS ...): one GoogleTest executable registered with CTest.
function(formwork_test name)
    if(NOT FORMWORK_TESTS)
        return()
    endif()
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    # Tests find the source and build trees through these definitions (an ENVIRONMENT list
    # handed to gtest_discover_tests is split at its semicolons, so only one variable is set
    # that way).
    target_compile_definitions(${name} PRIVATE
        FORMWORK_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}" FORMWORK_TEST_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "FORMWORK_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# formwork_bench(NAME SOURCES... LIBS ...): a Google Benchmark executable in build/bench.
function(formwork_bench name)
    if(NOT FORMWORK_BENCH)
        return()
    endif()
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

# formwork_fuzzer(NAME SOURCES... LIBS ... [CORPUS FOLDER...]): a libFuzzer target, built only
# with FORMWORK_FUZZ. In the ordinary test build the same sources are linked with a replay main
# instead, and each CORPUS folder (the inputs kept in the repository) runs through the target's
# entry function as the test NAME_corpus.
function(formwork_fuzzer name)
    cmake_parse_arguments(F "" "" "SOURCES;LIBS;CORPUS" ${ARGN})
    if(FORMWORK_FUZZ)
        add_executable(${name} ${F_SOURCES})
        target_link_libraries(${name} PRIVATE ${F_LIBS})
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
    elseif(FORMWORK_TESTS AND F_CORPUS)
        add_executable(${name}_replay ${F_SOURCES})
        target_link_libraries(${name}_replay PRIVATE ${F_LIBS} fw_fuzz_replay)
        set_target_properties(${name}_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
        set(folders "")
        foreach(folder IN LISTS F_CORPUS)
            cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
            list(APPEND folders ${folder})
            set_property(GLOBAL APPEND PROPERTY FORMWORK_REPLAYED_CORPORA ${folder})
        endforeach()
        add_test(NAME ${name}_corpus COMMAND ${name}_replay ${folders})
    endif()
endfunction()

# Every folder of kept fuzz inputs (*/fuzz/corpus, or its subfolders, one a target) must be
# replayed by some formwork_fuzzer(... CORPUS ...): a corpus that no test runs would let the
# faults it once found come back unnoticed. Called once the whole tree is configured.
function(formwork_check_fuzz_corpora)
    file(GLOB inputs LIST_DIRECTORIES false
        ${PROJECT_SOURCE_DIR}/*/fuzz/corpus/* ${PROJECT_SOURCE_DIR}/*/fuzz/corpus/*/*
        ${PROJECT_SOURCE_DIR}/*/*/fuzz/corpus/* ${PROJECT_SOURCE_DIR}/*/*/fuzz/corpus/*/*)
    get_property(replayed GLOBAL PROPERTY FORMWORK_REPLAYED_CORPORA)
    set(missing "")
    foreach(input IN LISTS inputs)
        cmake_path(GET input PARENT_PATH folder)
        if(NOT folder IN_LIST replayed AND NOT folder IN_LIST missing)
            list(APPEND missing ${folder})
        endif()
    endforeach()
    if(missing)
        list(JOIN missing "\n  " shown)
        message(FATAL_ERROR "Fuzz corpora that no test replays (name each in the CORPUS of "
            "its formwork_fuzzer call):\n  ${shown}")
    endif()
endfunction()

# formwork_control_module(NAME SOURCES... LIBS ...): a control library as a loadable module
# exporting the four registration entry points, named after its deliverable: build/modules/NAME.ocx.
function(formwork_control_module name)
    cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} MODULE ${M_SOURCES} ${PROJECT_SOURCE_DIR}/container/ModuleExports.cpp)
    target_link_libraries(${name} PRIVATE ${M_LIBS} fw_container)
    # A module answers for its own classes even when the host defines names of the same kind.
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic)
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".ocx"
        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/modules)
endfunction()
