# Writes a C++ source that carries files as byte arrays, with a function that returns a file's
# bytes by its name. Called as a script:
#   -DOUTPUT=out.cpp -DFILES=a.csv;b.csv -DHEADER=sped/EmbeddedFiles.h
#   -DNAMESPACE=norva::sped -DFUNCTION=embeddedLayoutFile
# Byte arrays rather than string literals: the files may be longer than a literal may be.
foreach(var IN ITEMS OUTPUT FILES HEADER NAMESPACE FUNCTION)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "EmbedTextFiles: ${var} is not set")
    endif()
endforeach()

set(arrays "")
set(entries "")
set(index 0)
list(SORT FILES)
foreach(file IN LISTS FILES)
    get_filename_component(name "${file}" NAME)
    file(READ "${file}" content HEX)
    string(LENGTH "${content}" hexLength)
    math(EXPR size "${hexLength} / 2")
    # Sixteen bytes a line, then each byte as 0x.., and a final 0 so no array is empty.
    string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])"
           "\\1\n" content "${content}")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," content "${content}")
    string(APPEND arrays "// ${name}\nconst unsigned char file${index}[] = {\n${content}0x00};\n\n")
    string(APPEND entries "    {\"${name}\", file${index}, ${size}},\n")
    math(EXPR index "${index} + 1")
endforeach()

set(body "// Generated at build time by cmake/EmbedTextFiles.cmake; do not edit.\n")
string(APPEND body "#include \"${HEADER}\"\n\n#include <cstddef>\n\nnamespace ${NAMESPACE} {\n\nnamespace {\n\n")
string(APPEND body "${arrays}")
string(APPEND body "struct Entry\n{\n    std::string_view name;\n    const unsigned char* bytes;\n    std::size_t size;\n};\n\n")
string(APPEND body "const Entry entries[] = {\n${entries}    {\"\", nullptr, 0},\n};\n\n} // namespace\n\n")
string(APPEND body "std::string_view ${FUNCTION}(std::string_view name)\n{\n")
string(APPEND body "    for (const Entry& entry : entries) {\n        if (entry.bytes && entry.name == name)\n")
string(APPEND body "            return {reinterpret_cast<const char*>(entry.bytes), entry.size};\n    }\n    return {};\n}\n\n")
string(APPEND body "} // namespace ${NAMESPACE}\n")
file(WRITE "${OUTPUT}.tmp" "${body}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
