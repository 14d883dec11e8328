// A textured triangle of one colour blended or added into RGBA pixels as
// SDL's software renderer draws it: corners and texel corners truncated to
// whole pixels, the pixels whose centres lie inside drawn (on a shared edge
// only the top or left one's), each sampling the texel its corners' texel
// positions give under integer barycentric weights, truncated, blended by
// BlendTexel.h. Covered rows are found before anything is drawn, so a
// triangle that would sample outside its picture is refused untouched.
// SdlRenderer draws turned quads on a software target with it. Depends on
// BlendTexel.h alone.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/BlendTexel.h"

namespace engine {

// A corner: its pixel and the texel it samples.
struct TexelCorner {
    int x = 0, y = 0;
    int s = 0, t = 0;
    // From a point in output pixels and texture coordinates 0..1 of a
    // picture of the given size, each truncated; false when out of reach.
    static bool from(float x, float y, float u, float v, int pictureWidth, int pictureHeight,
                     TexelCorner& corner);
};

struct PixelPicture {
    const uint8_t* rgba = nullptr;  // rows of width pixels
    int width = 0, height = 0;
};

class TriangleBlit {
public:
    // Finds the covered pixels within a width x height target; false when a
    // covered pixel would sample outside a picture of the given size.
    bool prepare(const TexelCorner corners[3], int width, int height, int pictureWidth,
                 int pictureHeight);
    // Draws the prepared pixels into rows of pitch bytes.
    void draw(const PixelPicture& picture, uint8_t* dst, int dstPitch, const uint8_t modulate[4],
              TexelBlend blend) const;

    // A numerator's step a pixel to the right, divided by the doubled area.
    struct Step {
        int64_t quotient = 0, remainder = 0;
    };

private:
    struct Span {
        int y, x0, x1;  // pixels x0..x1 of row y
        int64_t s, t;   // texel numerators at x0 (divided by area_)
    };
    template <bool kColour, bool kAlpha, TexelBlend kBlend>
    void drawSpans(const PixelPicture& picture, uint8_t* dst, int dstPitch,
                   const uint8_t modulate[4]) const;

    std::vector<Span> spans_;
    int64_t area_ = 0;
    Step stepS_, stepT_;
};

}  // namespace engine
