# cmake -DINPUT=<script or bytecode> -DOUTPUT=<source.cpp> -DSYMBOL=<kScript_x> -P EmbedScript.cmake
# Writes a C++ source that holds the file's bytes as an EmbeddedScript constant named after the file.
file(READ "${INPUT}" _hex HEX)
string(LENGTH "${_hex}" _hexLength)
math(EXPR _length "${_hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
# Sixteen bytes a line keeps the generated file readable in a diff of the build tree.
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n  " _bytes "${_bytes}")
get_filename_component(_fileName "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${_fileName} by EmbedScript.cmake; edit the script, not this file.
#include \"support/zuxlatorlua/EmbeddedScripts.h\"

namespace zuxlatorlua {

namespace {
const unsigned char kText[] = {
  ${_bytes}0x00};
}  // namespace

extern const EmbeddedScript ${SYMBOL} = {\"${_fileName}\", reinterpret_cast<const char*>(kText), ${_length}};

}  // namespace zuxlatorlua
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
