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

# tessaro_add_resource_tree(<target> <name> <prefix> <file>...)
#
# Compiles the files, by their names alone, into a tree under <prefix>. Q_INIT_RESOURCE(<name>) registers it.
function(tessaro_add_resource_tree target name prefix)
    set(entries "")
    foreach(file IN LISTS ARGN)
        cmake_path(ABSOLUTE_PATH file)
        cmake_path(GET file FILENAME alias)
        string(APPEND entries "<file alias=\"${alias}\">${file}</file>\n")
    endforeach()
    set(stem "${CMAKE_CURRENT_BINARY_DIR}/${name}")
    file(CONFIGURE OUTPUT "${stem}.qrc" CONTENT "<RCC><qresource prefix=\"${prefix}\">\n${entries}</qresource></RCC>\n")
    add_custom_command(
        OUTPUT "${stem}.cpp"
        COMMAND Qt6::rcc --name ${name} -o "${stem}.cpp" "${stem}.qrc"
        DEPENDS "${stem}.qrc" ${ARGN}
        VERBATIM)
    target_sources(${target} PRIVATE "${stem}.cpp")
    set_source_files_properties("${stem}.cpp" PROPERTIES SKIP_AUTOGEN ON)
endfunction()
