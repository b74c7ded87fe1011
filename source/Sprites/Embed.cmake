# Turns one PNG into a C++ unit: the file's bytes as a constant unsigned byte
# array named after the picture, and NAME_size with their count.
#   cmake -DNAME=CalcBackground -DINPUT=.../CalcBackground.png -DOUTPUT=.../CalcBackground.cpp -P Embed.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR bytes "${digits} / 2")
# Twenty bytes a line keeps the generated file readable in a debugger.
string(REGEX REPLACE "(........................................)" "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${NAME}.png by Embed.cmake; edit the picture, not this file.\n"
  "#include \"Sprites/${NAME}.h\"\n\n"
  "alignas(4) const unsigned char ${NAME}[${bytes}] = {\n${hex}\n};\n\n"
  "const int ${NAME}_size = ${bytes};\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
