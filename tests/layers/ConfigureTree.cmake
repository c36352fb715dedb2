# Configures tests/layers/tree with the links given and checks the outcome: EXPECT is a regular
# expression the failure must match, or "success". Called as a script with -DSOURCE_DIR=
# -DBINARY_DIR= -DNORVA_SOURCE_DIR= -DLINKS= -DEXPECT=.
file(REMOVE_RECURSE ${BINARY_DIR})
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G Ninja
            -DNORVA_SOURCE_DIR=${NORVA_SOURCE_DIR} "-DLINKS=${LINKS}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(EXPECT STREQUAL "success")
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "configuration failed with links ${LINKS}:\n${output}")
    endif()
elseif(result EQUAL 0)
    message(FATAL_ERROR "configuration passed with links ${LINKS}")
elseif(NOT output MATCHES "${EXPECT}")
    message(FATAL_ERROR "configuration failed otherwise than expected (${EXPECT}):\n${output}")
endif()
