# The layers of the module and the rule between them: a target links only targets of its own
# rank or a lower one, so no layer reaches up. Every norva_* library has a rank here; a new one
# must be placed before it builds.
#
#   platform (db, sheet, report, ui) < domain < sped < ecd/ecf engines < their messages
#   domain < shared < forms < tax books < closing and engine screens < host < the module library
#
# The Qt-free layers (the data layer, the domain, the SPED layer and the engines) also link no
# Qt and no layer that does.
set(NORVA_LAYER_RANKS
    norva_db=10
    norva_sheet=10
    norva_report=10
    norva_ui=10
    norva_domain=20
    norva_suite=20
    norva_sped=30
    norva_ecd=40
    norva_ecf=40
    norva_ecd_messages=45
    norva_ecf_messages=45
    norva_shared=50
    norva_forms=60
    norva_taxbooks=65
    norva_closing=70
    norva_ecd_screens=70
    norva_ecf_screens=70
    norva_host=80
    norva_apuracao=90
    norva_test_support=100
    norva_test_application=100
    norva_application_test_main=100
    norva_module_test_support=100
)
set(NORVA_QT_FREE norva_db norva_domain norva_suite norva_sped norva_ecd norva_ecf)

include(${CMAKE_CURRENT_LIST_DIR}/TreeTargets.cmake)

function(norva_layer_rank target out)
    set(rank "")
    foreach(entry IN LISTS NORVA_LAYER_RANKS)
        if(entry MATCHES "^${target}=([0-9]+)$")
            set(rank ${CMAKE_MATCH_1})
        endif()
    endforeach()
    set(${out} "${rank}" PARENT_SCOPE)
endfunction()

# Walks the libraries of the whole tree; FATAL_ERROR names the first link that breaks the rule.
function(norva_check_layers)
    norva_targets_of(${CMAKE_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT target MATCHES "^norva_" OR NOT type MATCHES "^(STATIC|SHARED|MODULE)_LIBRARY$")
            continue()
        endif()
        norva_layer_rank(${target} rank)
        if(rank STREQUAL "")
            message(FATAL_ERROR "${target} has no layer: give it a rank in cmake/Layers.cmake")
        endif()
        get_target_property(links ${target} LINK_LIBRARIES)
        if(NOT links)
            continue()
        endif()
        foreach(link IN LISTS links)
            if(target IN_LIST NORVA_QT_FREE AND link MATCHES "^Qt6?::")
                message(FATAL_ERROR "${target} must stay free of Qt but links ${link}")
            endif()
            if(NOT link MATCHES "^norva_" OR NOT TARGET ${link})
                continue()
            endif()
            norva_layer_rank(${link} linkRank)
            if(linkRank STREQUAL "")
                message(FATAL_ERROR "${link} has no layer: give it a rank in cmake/Layers.cmake")
            endif()
            if(linkRank GREATER rank)
                message(FATAL_ERROR "${target} links ${link}, a higher layer: a lower layer "
                                    "never links a higher one (cmake/Layers.cmake)")
            endif()
            if(target IN_LIST NORVA_QT_FREE AND NOT link IN_LIST NORVA_QT_FREE)
                message(FATAL_ERROR "${target} must stay free of Qt but links ${link}")
            endif()
        endforeach()
    endforeach()
endfunction()
