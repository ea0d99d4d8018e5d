# Compiled-in resources of the editor.

# tessaro_bake_shader(<source> <pack> [DEFINES <name[=value]>...] [DEPENDS <included file>...])
#
# Compiles a shader into a pack for every back end of Qt Quick. A vertex shader also gets the batchable variant.
function(tessaro_bake_shader source pack)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "DEFINES;DEPENDS")
    cmake_path(ABSOLUTE_PATH source)
    cmake_path(GET pack PARENT_PATH folder)
    file(MAKE_DIRECTORY "${folder}")
    list(TRANSFORM arg_DEFINES PREPEND "-D" OUTPUT_VARIABLE options)
    if(source MATCHES "\\.vert$")
        list(APPEND options --batchable)
    endif()
    add_custom_command(
        OUTPUT "${pack}"
        COMMAND Qt6::qsb --glsl "100 es,120,150" --hlsl 50 --msl 12 ${options} -o "${pack}" "${source}"
        DEPENDS "${source}" ${arg_DEPENDS}
        VERBATIM)
endfunction()

# tessaro_add_resource_tree(<target> <name> <prefix> <file>... [LARGE] [ROOTS <folder>...])
#
# Compiles the files into a tree under <prefix>. Q_INIT_RESOURCE(<name>) registers it. A file below one of the ROOTS
# keeps its path from there; any other goes by its name alone. The data of a LARGE tree bypasses the compiler, which
# needs seconds for each megabyte: it is patched into the object file.
function(tessaro_add_resource_tree target name prefix)
    cmake_parse_arguments(PARSE_ARGV 3 arg "LARGE" "" "ROOTS")
    set(files ${arg_UNPARSED_ARGUMENTS})
    set(entries "")
    foreach(file IN LISTS files)
        cmake_path(ABSOLUTE_PATH file)
        cmake_path(GET file FILENAME alias)
        foreach(root IN LISTS arg_ROOTS)
            cmake_path(IS_PREFIX root "${file}" below)
            if(below)
                cmake_path(RELATIVE_PATH file BASE_DIRECTORY "${root}" OUTPUT_VARIABLE alias)
            endif()
        endforeach()
        string(APPEND entries "<file alias=\"${alias}\">${file}</file>\n")
    endforeach()
    set(stem "${CMAKE_CURRENT_BINARY_DIR}/${name}")
    file(CONFIGURE OUTPUT "${stem}.qrc"
         CONTENT "<RCC><qresource prefix=\"${prefix}\">\n${entries}</qresource></RCC>\n" @ONLY)

    set(rcc Qt6::rcc --name ${name} "${stem}.qrc")
    if(arg_LARGE)
        list(APPEND rcc --no-compress)
        add_custom_command(OUTPUT "${stem}.cpp" COMMAND ${rcc} --pass 1 -o "${stem}.cpp"
                           DEPENDS "${stem}.qrc" ${files} VERBATIM)
        add_library(${name}_frame OBJECT "${stem}.cpp")
        target_link_libraries(${name}_frame PRIVATE Qt6::Core)
        set(frame $<TARGET_OBJECTS:${name}_frame>)
        add_custom_command(OUTPUT "${stem}.o" COMMAND ${rcc} --pass 2 --temp ${frame} -o "${stem}.o"
                           DEPENDS ${name}_frame ${frame} ${files} VERBATIM)
        target_sources(${target} PRIVATE "${stem}.o")
    else()
        add_custom_command(OUTPUT "${stem}.cpp" COMMAND ${rcc} -o "${stem}.cpp" DEPENDS "${stem}.qrc" ${files} VERBATIM)
        target_sources(${target} PRIVATE "${stem}.cpp")
        set_source_files_properties("${stem}.cpp" PROPERTIES SKIP_AUTOGEN ON)
    endif()
endfunction()
