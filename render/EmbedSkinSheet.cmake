# Turns the skin sheet BMP (INPUT) into a C++ source (OUTPUT) holding its bytes.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR byteCount "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from the skin sheet BMP at build time; do not edit.
#include <cstddef>
#include <cstdint>
namespace kobaltix {
extern const uint8_t SkinSheetBmpData[];
extern const size_t SkinSheetBmpSize;
const uint8_t SkinSheetBmpData[] = {
${bytes}};
const size_t SkinSheetBmpSize = ${byteCount};
}  // namespace kobaltix
")
