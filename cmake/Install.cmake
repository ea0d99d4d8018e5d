# An installed tree runs from any prefix: its parts find each other by their relative places.

install(TARGETS tessaro-host RUNTIME DESTINATION bin)
install(TARGETS TessaroZR windows LIBRARY DESTINATION lib)
# The build tree has the same shape, so these are linked with the search path that they are installed with. One that
# is to be rewritten on install is padded with empty entries, and the loader reads an empty entry as the working folder.
set_target_properties(tessaro-host TessaroZR windows PROPERTIES BUILD_WITH_INSTALL_RPATH ON)

set(doc_folder share/doc/tessaro-zr)
# The tree's own README speaks of what is in it, and of its commands as they run from its top.
install(FILES host/INSTALLED.md DESTINATION ${doc_folder} RENAME README.md)
install(FILES NOTICES.md DESTINATION ${doc_folder})
install(DIRECTORY docs DESTINATION ${doc_folder})

foreach(package
        fonts-open-sans fonts-roboto-unhinted libabsl-dev libboost1.74-dev libcli11-dev libcpprest-dev libfmt-dev
        libmsgpack-cxx-dev librtaudio-dev libsndfile1-dev libssl-dev libxcb1-dev libxmlrpc-core-c3-dev qt6-base-dev
        qt6-declarative-dev)
    file(REAL_PATH /usr/share/doc/${package}/copyright notice)
    install(FILES "${notice}" DESTINATION ${doc_folder}/licences RENAME ${package})
endforeach()

# The fonts' notices refer to this text.
install(FILES /usr/share/common-licenses/Apache-2.0 DESTINATION ${doc_folder}/licences)
