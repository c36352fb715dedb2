# The lupdate target (update_translations) over exactly what the module builds: the .cpp and
# .ui sources of every norva_* library under src/, read from the targets themselves, so a file
# is translated when and only when it is built. lupdate follows their includes for the classes'
# context.
include(${CMAKE_CURRENT_LIST_DIR}/TreeTargets.cmake)

function(norva_add_translation_update)
    norva_targets_of(${CMAKE_SOURCE_DIR} targets)
    set(sources "")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(directory ${target} SOURCE_DIR)
        if(NOT target MATCHES "^norva_" OR NOT type MATCHES "^(STATIC|SHARED)_LIBRARY$"
           OR NOT directory MATCHES "^${CMAKE_SOURCE_DIR}/src/")
            continue()
        endif()
        get_target_property(files ${target} SOURCES)
        foreach(file IN LISTS files)
            if(file MATCHES "\\.(cpp|ui)$")
                get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${directory}")
                if(NOT file MATCHES "^${CMAKE_BINARY_DIR}/")
                    list(APPEND sources ${file})
                endif()
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES sources)
    list(SORT sources)
    qt6_add_lupdate(norva_ui
        TS_FILES ${NORVA_TS_FILES}
        SOURCES ${sources}
        INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src
        OPTIONS -locations none)
endfunction()
