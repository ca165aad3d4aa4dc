#pragma once
// The size a picture file declares, read from its first bytes without decoding it: the texture
// cache refuses a picture before its decoder would allocate what the header asks for, and the
// asset checker reports the SVG sources whose declared size no sprite may have.
#include <string>
#include <string_view>

namespace sb {

// The largest picture the game decodes, a side in pixels (the texture size every phone takes).
constexpr int kMaxPictureSide = 4096;

// A PNG's width and height from its signature and IHDR chunk; false when the bytes do not start
// like a PNG (whatever their file is named) or the header is cut short.
bool pngDeclaredSize(std::string_view bytes, long& w, long& h);

// Whether every chunk of a PNG, from the first to its end chunk (IEND), lies within the bytes.
// A decoder told a chunk is longer than the file goes on reading (and checksumming) past the end
// for as long as the length says, up to 2 GB.
bool pngChunksWhole(std::string_view bytes);

// The size an SVG declares on its root element (width and height, else the viewBox), read from
// the text without drawing it; false when it declares none or a size that is not positive.
bool svgDeclaredSize(std::string_view svg, double& w, double& h);

// A declared length for a message ("128", "1e+30"): any finite or infinite value, never cast.
std::string sizeText(double v);

}  // namespace sb
