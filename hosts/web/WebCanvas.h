#pragma once

#include <emscripten/html5_webgl.h>

#include "engine/AssetSource.h"
#include "engine/gles/GlesRenderer.h"

namespace web {

// The page's canvas as the renderer's output: a WebGL 1 context (which is OpenGL ES 2) made
// current for the life of this object, and the renderer drawing into it from the packed assets.
class WebCanvas {
public:
    // The canvas's drawing buffer is set to width x height pixels; the page sizes its box.
    // The context lives as long as the page: the renderer's objects are never deleted without it.
    WebCanvas(int width, int height);
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    bool hasContext() const { return context_ > 0; }
    engine::GlesRenderer& renderer() { return renderer_; }

    // Where the page's packed assets are mounted, for every host that reads them.
    static constexpr const char* kAssetRoot = "/assets";

private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    engine::FileAssetSource assets_{kAssetRoot};
    engine::GlesRenderer renderer_{assets_};
};

}  // namespace web
