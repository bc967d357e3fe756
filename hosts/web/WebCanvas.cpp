#include "WebCanvas.h"

#include <emscripten/html5.h>

namespace web {

namespace {

constexpr const char* kCanvas = "#canvas";

}  // namespace

WebCanvas::WebCanvas(int width, int height) {
    emscripten_set_canvas_element_size(kCanvas, width, height);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;  // the game covers the whole screen: nothing shows through
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_TRUE;  // the game asks for an 8-bit stencil
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ > 0) emscripten_webgl_make_context_current(context_);
    renderer_.setOutputSize(width, height);
    // The canvas keeps nothing once the page has shown it (and a frame that draws nothing leaves
    // it as shown): the renderer keeps the frame and draws only what changed.
    renderer_.setKeptPixels(engine::GlesRenderer::KeptPixels::own);
}

}  // namespace web
