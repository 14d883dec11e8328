// A Renderer over an SDL_Renderer (a window's GPU renderer, or a software
// renderer on a surface). Engine units (origin lower left, y up) of the design
// size are stretched onto the renderer's output; pictures are uploaded lazily
// and refreshed where their pixels changed. A fully transparent picture is
// not drawn, and an opaque one drawn untinted is copied rather than blended
// (the same pixels either way). Depends on SDL2 and Texture.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/ScaledBlit.h"
#include "engine/render/Texture.h"
#include "engine/render/TriangleBlit.h"

namespace engine {

class SdlRenderer final : public Renderer {
public:
    // Does not take ownership of renderer; destroy this object first.
    SdlRenderer(SDL_Renderer* renderer, Size designSize);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void clear(Color4B colour) override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendFunc blend) override;
    void flush() override;
    void present() override;

    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    // The surface a software renderer draws into: scaled, blended
    // rectangles inside it are then stretched straight into its pixels with
    // SDL's own arithmetic (ScaledBlit.h), and turned quads blended or added
    // as its triangles (TriangleBlit.h): the same pixels in less time.
    void setSoftwareTarget(SDL_Surface* surface) { softwareTarget_ = surface; }
    void setDesignSize(Size size) { design_ = size; }
    Size getDesignSize() const { return design_; }
    // Where an engine point lands in output pixels (origin top left): the
    // logical size when one is set on the SDL renderer, else the output size.
    SDL_FPoint toOutput(Point p) const;
    // Uploaded pictures currently held (after dropping destroyed ones).
    std::size_t uploadedTextureCount();
    // The output pixels that clear and drawing may have touched since the
    // last call (origin top left), and forgets them.
    PixelRect takeDrawnArea();

    // SDL blend mode for a pair of blend factors.
    static SDL_BlendMode blendModeFor(BlendFunc blend);

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0;
        int height = 0;
    };
    SDL_Texture* uploadFor(const Texture& texture);
    SDL_Texture* whiteTexel();
    static bool untinted(const Vertex* vertices, int vertexCount);
    void renderGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                        const int* indices, int indexCount);
    static bool inQuads(const int* indices, int indexCount, int vertexCount);
    void drawQuadsOnSoftwareTarget(const Texture& texture, SDL_Texture* sdlTexture,
                                   TexelBlend blend);
    bool asScaledCopy(const Texture& texture, const SDL_Vertex* quad, BlitRect& from,
                      BlitRect& to) const;
    bool asTurnedQuad(const Texture& texture, const SDL_Vertex* quad);
    static void spreadOverBox(std::vector<SDL_Vertex>& vertices);
    void dropDestroyedUploads();
    void updateOutputSize();

    SDL_Renderer* renderer_ = nullptr;
    Size design_;
    float outW_ = 0, outH_ = 0;
    std::unordered_map<uint64_t, Upload> uploads_;
    SDL_Texture* white_ = nullptr;
    std::vector<SDL_Vertex> scratch_;
    PixelRect drawnArea_;
    SDL_Surface* softwareTarget_ = nullptr;
    std::vector<int> quadIndices_;
    TriangleBlit turned_[2];  // the triangles of the turned quad being drawn
    int listenerHandle_ = 0;
    std::mutex destroyedMutex_;  // guards the two below (textures die on any thread)
    std::unordered_set<uint64_t> uploadedIds_;
    std::vector<uint64_t> destroyed_;
    std::atomic<bool> anyDestroyed_{false};
};

}  // namespace engine
