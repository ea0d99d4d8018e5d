# The three kinds of target that the project is made of. Folders are relative to the calling CMakeLists.txt.

include(GoogleTest)

# Every C and C++ file below the given folders; an entry that names a file stands for itself.
function(tessaro_collect_sources result)
    set(files "")
    foreach(entry IN LISTS ARGN)
        cmake_path(ABSOLUTE_PATH entry)
        if(IS_DIRECTORY "${entry}")
            file(GLOB_RECURSE found CONFIGURE_DEPENDS "${entry}/*.c" "${entry}/*.cpp" "${entry}/*.h")
            list(APPEND files ${found})
        else()
            list(APPEND files "${entry}")
        endif()
    endforeach()
    set(${result} ${files} PARENT_SCOPE)
endfunction()

# tessaro_add_library(<name> [SHARED] [QT] [PUBLIC <library>...] [PRIVATE <library>...])
#
# Builds src/ into a library whose public headers are in include/. QT runs the meta-object compiler on both.
function(tessaro_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "SHARED;QT" "" "PUBLIC;PRIVATE")
    tessaro_collect_sources(sources include src)
    if(arg_SHARED)
        add_library(${name} SHARED ${sources})
    else()
        add_library(${name} STATIC ${sources})
    endif()
    target_include_directories(${name} PUBLIC include PRIVATE src)
    target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    set_target_properties(${name} PROPERTIES AUTOMOC ${arg_QT})
endfunction()

# tessaro_add_tests(<name> [DISPLAY] [QT] [OPTIMISED] [SOURCES <folder or file>...] [LIBRARIES <library>...])
#
# Builds SOURCES (tests/ by default) into a GoogleTest program. CTest runs each test in a process of its own, under the
# label <name> and with a new TESSARO_HOME. With DISPLAY that process gets an X server of its own; without, it has no
# display. Tests are compiled without optimisation, which is much quicker, unless they are OPTIMISED.
function(tessaro_add_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "DISPLAY;QT;OPTIMISED" "" "SOURCES;LIBRARIES")
    if(NOT arg_SOURCES)
        set(arg_SOURCES tests)
    endif()
    tessaro_collect_sources(sources ${arg_SOURCES})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} test_support test_main)
    if(arg_DISPLAY)
        target_link_libraries(${name} PRIVATE test_display)
    endif()
    target_compile_options(${name} PRIVATE $<IF:$<BOOL:${arg_OPTIMISED}>,-O2,-O0>)
    set_target_properties(${name} PROPERTIES AUTOMOC ${arg_QT} RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/test-bin")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES LABELS ${name} TIMEOUT 300)
endfunction()

# tessaro_add_benchmark(<name> SOURCES <folder or file>... [LIBRARIES <library>...])
#
# Builds a Google Benchmark program, with a main function of its own, into bench-bin/, where scripts/bench finds it.
function(tessaro_add_benchmark name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
    tessaro_collect_sources(sources ${arg_SOURCES})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} benchmark::benchmark)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bench-bin")
endfunction()
