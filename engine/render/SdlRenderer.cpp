/*
 * Draws triangles through an SDL_Renderer, keeping one uploaded SDL texture per picture id.
 * drawTriangles is the centre: it fetches the upload, chooses the blend mode, converts the
 * vertices into scratch_ and sends them to SDL or, for suitable quads on a software target, writes
 * the surface's pixels itself. A clear sets drawnArea_ to the whole output and drawing widens it
 * until takeDrawnArea empties it. The destroy listener merely queues the ids of dead textures
 * under a mutex; clear, drawTriangles and uploadedTextureCount free those uploads later, on the
 * thread that calls them.
 */
#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/ScaledBlit.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Output size in pixels: the SDL logical size when one is set, else the output.
void outputSize(SDL_Renderer* renderer, float& w, float& h) {
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer, &lw, &lh);
    if (lw <= 0 || lh <= 0) SDL_GetRendererOutputSize(renderer, &lw, &lh);
    w = static_cast<float>(lw);
    h = static_cast<float>(lh);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Size designSize)
    : renderer_(renderer), design_(designSize) {
    // Runs on whichever thread destroys the texture, so it makes no SDL call and just queues the
    // id. Ids without an upload here are ignored, and erasing the id means one upload is queued at
    // most once.
    listenerHandle_ = Texture::addDestroyListener([this](uint64_t id) {
        std::lock_guard<std::mutex> lock(destroyedMutex_);
        if (uploadedIds_.erase(id)) {
            destroyed_.push_back(id);
            anyDestroyed_.store(true, std::memory_order_release);
        }
    });
}

SdlRenderer::~SdlRenderer() {
    // The listener captured this, so it is removed before anything is torn down; a texture
    // destroyed later must not call into a dead object.
    Texture::removeDestroyListener(listenerHandle_);
    for (auto& [id, upload] : uploads_) SDL_DestroyTexture(upload.texture);
    if (white_) SDL_DestroyTexture(white_);
}

// Both {770, 1} and {1, 1} give ADD. Any other pair, {770, 771} among them, gives BLEND, so
// unfamiliar factors still draw.
SDL_BlendMode SdlRenderer::blendModeFor(BlendFunc blend) {
    constexpr int kOne = 1, kSrcAlpha = 770;
    if (blend.dst == kOne && (blend.src == kSrcAlpha || blend.src == kOne))
        return SDL_BLENDMODE_ADD;
    return SDL_BLENDMODE_BLEND;
}

// A design side of 0 leaves its scale at 1. With a 480 x 320 design on a 960 x 640 output both
// scales are 2, and the point (10, 20) lands at (20, 600), since y is turned over before scaling.
SDL_FPoint SdlRenderer::toOutput(Point p) const {
    float w = 0, h = 0;
    outputSize(renderer_, w, h);
    const float sx = design_.width > 0 ? w / design_.width : 1.0f;
    const float sy = design_.height > 0 ? h / design_.height : 1.0f;
    return {p.x * sx, (design_.height - p.y) * sy};
}

void SdlRenderer::updateOutputSize() { outputSize(renderer_, outW_, outH_); }

void SdlRenderer::clear(Color4B colour) {
    dropDestroyedUploads();
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderClear(renderer_);
    updateOutputSize();
    // Replaces the area instead of uniting with it, because the clear covers the whole output
    // anyway.
    drawnArea_ = {0, 0, static_cast<int>(std::ceil(outW_)), static_cast<int>(std::ceil(outH_))};
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount, BlendFunc blend) {
    if (!vertices || vertexCount <= 0) return;
    dropDestroyedUploads();
    SDL_BlendMode mode = blendModeFor(blend);
    // Blending or adding a fully transparent picture changes no pixel.
    if (texture && texture->alphaCoverage() == AlphaCoverage::Transparent) return;
    SDL_Texture* sdlTexture = nullptr;
    bool flat = false;
    if (texture) {
        sdlTexture = uploadFor(*texture);
        // An empty picture or a failed upload draws nothing and leaves the drawn area as it was.
        if (!sdlTexture) return;
        // An opaque picture blended untinted lands as it is: copying it
        // gives the very same pixels without the blending's work.
        if (mode == SDL_BLENDMODE_BLEND && texture->alphaCoverage() == AlphaCoverage::Opaque &&
            untinted(vertices, vertexCount))
            mode = SDL_BLENDMODE_NONE;
    } else if (mode != SDL_BLENDMODE_BLEND) {
        // SDL's software shortcut for rectangles ignores the draw blend mode
        // (and a texture's, when every vertex samples one point); a white
        // texel stretched over the vertices' box keeps it.
        sdlTexture = whiteTexel();
        // The texture coordinates have to wait for spreadOverBox below, once all positions are
        // converted.
        flat = true;
    }
    // SDL takes the mode from the texture if there is one, else from the draw state. It stays on
    // the texture between draws, so it is set each time: the same opaque picture may be copied now
    // and blended with a tint next. If whiteTexel gave null, the draw state is used.
    if (sdlTexture)
        SDL_SetTextureBlendMode(sdlTexture, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);

    // Asked anew for each draw, as a resize or a new logical size between two calls changes the
    // scales.
    updateOutputSize();
    const float sx = design_.width > 0 ? outW_ / design_.width : 1.0f;
    const float sy = design_.height > 0 ? outH_ / design_.height : 1.0f;
    const float designH = design_.height;
    scratch_.resize(static_cast<size_t>(vertexCount));
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex& out = scratch_[static_cast<size_t>(i)];
        out.position = {v.position.x * sx, (designH - v.position.y) * sy};
        out.color = {v.color.r, v.color.g, v.color.b, v.color.a};
        out.tex_coord = {v.u, v.v};
        if (i == 0 || out.position.x < minX) minX = out.position.x;
        if (i == 0 || out.position.x > maxX) maxX = out.position.x;
        if (i == 0 || out.position.y < minY) minY = out.position.y;
        if (i == 0 || out.position.y > maxY) maxY = out.position.y;
    }
    if (flat) spreadOverBox(scratch_);
    // Flat colour and pictures switched to plain copying go to SDL, because the direct path only
    // blends or adds a picture's texels.
    if ((mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD) && texture && softwareTarget_ &&
        inQuads(indices, indexCount, vertexCount))
        drawQuadsOnSoftwareTarget(*texture, sdlTexture,
                                  mode == SDL_BLENDMODE_ADD ? TexelBlend::Add : TexelBlend::Alpha);
    else
        renderGeometry(sdlTexture, scratch_.data(), vertexCount, indices, indexCount);
    // A pixel more on every side covers the rasteriser's rounding; the box is
    // kept within the output before turning into integers.
    const int w = static_cast<int>(std::ceil(outW_)), h = static_cast<int>(std::ceil(outH_));
    // A position such as 1e10 does not fit an int. Clamped to two pixels beyond the edge it still
    // counts as outside, so the clipped box is the same.
    const auto within = [](float value, int size) {
        return std::clamp(value, -2.0f, static_cast<float>(size) + 2.0f);
    };
    // Positions from 10.2 to 20.7 give left 9 and width 13, which covers columns 9 to 21.
    const int left = static_cast<int>(std::floor(within(minX, w))) - 1;
    const int top = static_cast<int>(std::floor(within(minY, h))) - 1;
    const PixelRect box{left, top, static_cast<int>(std::ceil(within(maxX, w))) + 1 - left,
                        static_cast<int>(std::ceil(within(maxY, h))) + 1 - top};
    // Widened even when renderGeometry logged a failure: the area tells what may have changed, not
    // what did.
    drawnArea_ = drawnArea_.unitedWith(box.clippedTo(w, h));
}

// One faded or coloured vertex is enough to answer false, since a plain copy would lose its effect
// on the pixels around it.
bool SdlRenderer::untinted(const Vertex* vertices, int vertexCount) {
    for (int i = 0; i < vertexCount; ++i) {
        const Color4B& c = vertices[i].color;
        if (c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255) return false;
    }
    return true;
}

// Without indices SDL takes the vertices three by three in their order. A failure is only logged,
// and the frame goes on without these triangles.
void SdlRenderer::renderGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                                 const int* indices, int indexCount) {
    if (SDL_RenderGeometry(renderer_, texture, vertices, vertexCount,
                           indexCount > 0 ? indices : nullptr, indexCount > 0 ? indexCount : 0) != 0)
        log("RENDER: drawing failed: %s", SDL_GetError());
}

// Indices 4k + (0, 1, 2, 2, 1, 3) for every quad k of the vertices.
bool SdlRenderer::inQuads(const int* indices, int indexCount, int vertexCount) {
    if (vertexCount % 4 != 0 || indexCount != vertexCount / 4 * 6 || !indices) return false;
    static constexpr int kQuad[6] = {0, 1, 2, 2, 1, 3};
    // For the second quad, i = 6 expects 6 / 6 * 4 + 0 = 4. Another order covering the same quads
    // is refused too and goes through SDL.
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] != i / 6 * 4 + kQuad[i % 6]) return false;
    return true;
}

// Quads one by one, in order: those SDL would draw as a scaled, blended copy
// or as two turned triangles straight into the target, the others (between
// them) through SDL.
void SdlRenderer::drawQuadsOnSoftwareTarget(const Texture& texture, SDL_Texture* sdlTexture,
                                            TexelBlend blend) {
    // Relies on inQuads having held: every four vertices in a row are read as one quad.
    const int quads = static_cast<int>(scratch_.size() / 4);
    int waiting = 0;  // the first quad not drawn yet
    // Draws the quads from waiting up to, but not including, upTo in one call. The indices restart
    // at 0 because the vertex pointer moves along: with waiting at 3 it points to scratch_[12].
    // Moving waiting on is left to the caller.
    const auto drawWaiting = [&](int upTo) {
        const int count = upTo - waiting;
        if (count <= 0) return;
        quadIndices_.clear();
        for (int k = 0; k < count; ++k)
            for (int i : {0, 1, 2, 2, 1, 3}) quadIndices_.push_back(4 * k + i);
        renderGeometry(sdlTexture, &scratch_[static_cast<size_t>(waiting) * 4], count * 4,
                       quadIndices_.data(), count * 6);
    };
    for (int q = 0; q < quads; ++q) {
        const SDL_Vertex* quad = &scratch_[static_cast<size_t>(q) * 4];
        BlitRect from, to;
        // Adding is not tried as a scaled copy, because blitScaledBlend can only alpha blend.
        const bool scaled = blend == TexelBlend::Alpha && asScaledCopy(texture, quad, from, to);
        // A quad left to SDL simply stays waiting, so neighbours of that kind share one call.
        if (!scaled && !asTurnedQuad(texture, quad)) continue;
        // Overlapping quads blend differently in another order, so the earlier ones have to be
        // drawn before this one.
        drawWaiting(q);
        waiting = q + 1;
        SDL_RenderFlush(renderer_);  // what was queued lands first
        if (SDL_LockSurface(softwareTarget_) != 0) {
            // Puts waiting back to q, so this quad joins the next batch and SDL draws it after
            // all.
            --waiting;
            continue;
        }
        // Both checks demand one colour at all four corners, so the first corner speaks for the
        // quad.
        const uint8_t modulate[4] = {quad->color.r, quad->color.g, quad->color.b, quad->color.a};
        auto* pixels = static_cast<uint8_t*>(softwareTarget_->pixels);
        if (scaled) {
            blitScaledBlend(texture.pixels(), texture.getPixelsWide(), from, pixels,
                            softwareTarget_->pitch, to, modulate);
        } else {
            const PixelPicture picture{texture.pixels(), texture.getPixelsWide(),
                                       texture.getPixelsHigh()};
            for (const TriangleBlit& triangle : turned_)
                triangle.draw(picture, pixels, softwareTarget_->pitch, modulate, blend);
        }
        SDL_UnlockSurface(softwareTarget_);
    }
    // Draws what followed the last direct quad, or all quads if there was none.
    drawWaiting(quads);
}

// SDL's software renderer draws a quad of one colour whose corners and
// texture corners are axis-aligned and unflipped as a copy of the texture
// rectangle (corners truncated to whole pixels); scaled and inside the
// target, a blended copy is what blitScaledBlend does.
bool SdlRenderer::asScaledCopy(const Texture& texture, const SDL_Vertex* quad, BlitRect& from,
                               BlitRect& to) const {
    // The corner order of Renderer::drawQuad. Positions are already y down here, so the bottom has
    // the larger y.
    const SDL_Vertex& bl = quad[0];
    const SDL_Vertex& br = quad[1];
    const SDL_Vertex& tl = quad[2];
    const SDL_Vertex& tr = quad[3];
    const auto sameColour = [](const SDL_Color& a, const SDL_Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    if (!sameColour(bl.color, br.color) || !sameColour(bl.color, tl.color) ||
        !sameColour(bl.color, tr.color))
        return false;
    if (bl.position.x != tl.position.x || br.position.x != tr.position.x ||
        bl.position.y != br.position.y || tl.position.y != tr.position.y ||
        bl.tex_coord.x != tl.tex_coord.x || br.tex_coord.x != tr.tex_coord.x ||
        bl.tex_coord.y != br.tex_coord.y || tl.tex_coord.y != tr.tex_coord.y)
        return false;
    const float x0 = bl.position.x, x1 = br.position.x, top = tl.position.y, bottom = bl.position.y;
    const float u0 = bl.tex_coord.x, u1 = br.tex_coord.x, vTop = tl.tex_coord.y, vBottom = bl.tex_coord.y;
    // Refuses flipped and empty quads. Testing with ! also makes NaN fail, here and in the range
    // check below.
    if (!(x1 > x0) || !(bottom > top) || !(u1 > u0) || !(vBottom > vTop)) return false;
    // Kept in range before turning into integers.
    constexpr float kLimit = 1 << 20;
    for (float f : {x0, x1, top, bottom, u0, u1, vTop, vBottom})
        if (!(f > -kLimit && f < kLimit)) return false;

    const int texW = texture.getPixelsWide(), texH = texture.getPixelsHigh();
    from.x = static_cast<int>(u0 * texW);
    from.y = static_cast<int>(vTop * texH);
    // The width is cut after subtracting the whole from.x, not taken from u1 - u0. In a picture
    // 100 wide, u0 = 0.255 and u1 = 0.5 give x 25 and width 25, where the plain difference of 24.5
    // would give 24.
    from.w = static_cast<int>(u1 * texW - from.x);
    from.h = static_cast<int>(vBottom * texH - from.y);
    // Here the difference itself is truncated: x0 = 10.6 and x1 = 20.5 give x 10 and width 9.
    to = BlitRect{static_cast<int>(x0), static_cast<int>(top), static_cast<int>(x1 - x0),
                  static_cast<int>(bottom - top)};
    const SDL_Surface* target = softwareTarget_;
    // blitScaledBlend does no clipping and divides by the target's size, so a rectangle that is
    // empty or reaches outside is left to SDL. It also writes bytes in R, G, B, A order, hence the
    // format test.
    if (from.w <= 0 || from.h <= 0 || from.x < 0 || from.y < 0 || from.x + from.w > texW ||
        from.y + from.h > texH || to.w <= 0 || to.h <= 0 || to.x < 0 || to.y < 0 ||
        to.x + to.w > target->w || to.y + to.h > target->h ||
        target->format->format != SDL_PIXELFORMAT_RGBA32)
        return false;
    return from.w != to.w || from.h != to.h;  // unscaled: SDL's own blitter is quick
}

// A quad of one colour that SDL draws as two triangles (no two corners share
// a row or a column, so it is no rectangle SDL would copy): both prepared in
// turned_ for the target.
bool SdlRenderer::asTurnedQuad(const Texture& texture, const SDL_Vertex* quad) {
    const SDL_Surface* target = softwareTarget_;
    if (target->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    const int texW = texture.getPixelsWide(), texH = texture.getPixelsHigh();
    TexelCorner corners[4];
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& v = quad[i];
        const SDL_Color& c = quad[0].color;
        if (v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != c.a)
            return false;
        // Comparing each corner with the earlier ones covers all six pairs.
        for (int j = 0; j < i; ++j)
            if (v.position.x == quad[j].position.x || v.position.y == quad[j].position.y)
                return false;
        if (!TexelCorner::from(v.position.x, v.position.y, v.tex_coord.x, v.tex_coord.y, texW, texH,
                               corners[i]))
            return false;
    }
    // The same split and corner order as the indices 0, 1, 2 and 2, 1, 3.
    const TexelCorner first[3] = {corners[0], corners[1], corners[2]};
    const TexelCorner second[3] = {corners[2], corners[1], corners[3]};
    // After false, turned_ may hold one new triangle and one from an earlier quad, so it is to be
    // used only after true.
    return turned_[0].prepare(first, target->w, target->h, texW, texH) &&
           turned_[1].prepare(second, target->w, target->h, texW, texH);
}

PixelRect SdlRenderer::takeDrawnArea() { return std::exchange(drawnArea_, PixelRect{}); }

void SdlRenderer::flush() { SDL_RenderFlush(renderer_); }

void SdlRenderer::present() { SDL_RenderPresent(renderer_); }

std::size_t SdlRenderer::uploadedTextureCount() {
    dropDestroyedUploads();
    return uploads_.size();
}

// Gives the picture's SDL texture, brought up to the current version, or null for an empty picture
// or a failed creation. An unchanged version returns at once, a known change sends its rectangle,
// and everything else sends the whole picture.
SDL_Texture* SdlRenderer::uploadFor(const Texture& texture) {
    const int w = texture.getPixelsWide();
    const int h = texture.getPixelsHigh();
    if (w <= 0 || h <= 0) return nullptr;
    // Adds an empty entry for an id not seen before.
    Upload& upload = uploads_[texture.uniqueId()];
    if (upload.texture && upload.version == texture.version()) return upload.texture;
    if (upload.texture) {
        // Only what changed since this copy was made goes up again.
        PixelRect area;
        // On false the code falls through to the full update below, which reuses the existing SDL
        // texture. An empty area needs no update, only the new version number.
        if (texture.changedSince(upload.version, area)) {
            if (!area.empty()) {
                const SDL_Rect rect{area.x, area.y, area.width, area.height};
                // The pointer moves to the area's first texel while the pitch stays that of a full
                // row. In a picture 10 wide, an area at (3, 2) starts at byte (2 * 10 + 3) * 4 =
                // 92.
                SDL_UpdateTexture(upload.texture, &rect,
                                  texture.pixels() + (static_cast<size_t>(area.y) * w + area.x) * 4,
                                  w * 4);
            }
            upload.version = texture.version();
            return upload.texture;
        }
    }
    if (!upload.texture) {
        upload.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!upload.texture) {
            log("RENDER: cannot upload a %d x %d picture: %s", w, h, SDL_GetError());
            // Takes the empty entry out again, so the count of uploads stays true and the next
            // draw retries. The reference upload is dead from here on.
            uploads_.erase(texture.uniqueId());
            return nullptr;
        }
        upload.width = w;
        upload.height = h;
        // From now on the destroy listener will queue this id. The lock is needed because the
        // listener may be running on another thread.
        std::lock_guard<std::mutex> lock(destroyedMutex_);
        uploadedIds_.insert(texture.uniqueId());
    }
    SDL_UpdateTexture(upload.texture, nullptr, texture.pixels(), w * 4);
    upload.version = texture.version();
    return upload.texture;
}

// Needs at least one vertex, which drawTriangles has checked. Vertices at x 10, 20 and 30 get u 0,
// 0.5 and 1.
void SdlRenderer::spreadOverBox(std::vector<SDL_Vertex>& vertices) {
    float minX = vertices[0].position.x, maxX = minX;
    float minY = vertices[0].position.y, maxY = minY;
    for (const SDL_Vertex& v : vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    // A box without width or height is divided by 1 instead, which makes that coordinate 0
    // throughout.
    const float w = maxX > minX ? maxX - minX : 1.0f;
    const float h = maxY > minY ? maxY - minY : 1.0f;
    for (SDL_Vertex& v : vertices)
        v.tex_coord = {(v.position.x - minX) / w, (v.position.y - minY) / h};
}

// Made on first use and kept until the destructor. White leaves the vertex colours as they are.
// When creation fails it returns null, and the next call tries again.
SDL_Texture* SdlRenderer::whiteTexel() {
    if (!white_) {
        white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        const uint8_t texel[4] = {255, 255, 255, 255};
        if (white_) SDL_UpdateTexture(white_, nullptr, texel, 4);
    }
    return white_;
}

void SdlRenderer::dropDestroyedUploads() {
    // Runs on every draw, so the usual case of nothing to drop takes no lock. A texture that dies
    // just after this test has its upload freed by a later call.
    if (!anyDestroyed_.load(std::memory_order_acquire)) return;
    std::vector<uint64_t> ids;
    {
        std::lock_guard<std::mutex> lock(destroyedMutex_);
        // Taking the whole list keeps the lock short, with no SDL call made under it. The flag is
        // lowered under the same lock, so an id queued afterwards raises it again and is not lost.
        ids.swap(destroyed_);
        anyDestroyed_.store(false, std::memory_order_relaxed);
    }
    for (uint64_t id : ids) {
        auto it = uploads_.find(id);
        if (it == uploads_.end()) continue;
        SDL_DestroyTexture(it->second.texture);
        uploads_.erase(it);
    }
}

}  // namespace engine
