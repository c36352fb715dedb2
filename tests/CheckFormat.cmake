# Fails when a *.cpp or *.h under src, apps, tests, bench or db is not formatted as the root
# .clang-format says; clang-format names each file and line. Called as a script with
# -DCLANG_FORMAT= -DSOURCE_DIR=.
set(files "")
foreach(folder IN ITEMS src apps tests bench db)
    file(GLOB_RECURSE found ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    list(APPEND files ${found})
endforeach()
list(SORT files)
execute_process(
    COMMAND ${CLANG_FORMAT} --dry-run -Werror ${files}
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "unformatted files above: run clang-format -i on them")
endif()
