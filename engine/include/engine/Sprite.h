#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

// An image node: shows a picture named by its asset path, optionally cropped to a rectangle of
// that picture (in picture pixels, origin at the picture's top-left).
// Giving a node a new picture resets its anchor to the centre, as the game expects of a reload.
// A missing picture is not an error: the node keeps the name and draws nothing.
class Sprite : public Node {
public:
    static Sprite* create();  // empty: no picture until setImage
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& crop);

    const char* typeName() const override { return "Sprite"; }

    // Replace the picture: anchor back to (0.5, 0.5), crop cleared (or set).
    void setImage(const std::string& file);
    void setImage(const std::string& file, const Rect& crop);

    const std::string& getImage() const { return image_; }  // empty for an empty sprite
    bool hasImage() const { return !image_.empty(); }
    bool hasCrop() const { return hasCrop_; }
    Rect getCrop() const { return crop_; }

    // The crop's size, else the picture's size as the renderer reports it (0 x 0 when unknown).
    Size getContentSize() const override;

protected:
    Sprite() = default;
    void draw(Renderer& renderer, const AffineTransform& toWorld) const override;

private:
    std::string image_;
    Rect crop_{};
    bool hasCrop_ = false;
    // The picture's size as the renderer of that generation gave it: asked once, not every frame.
    mutable Size pictureSize_{};
    mutable std::uint64_t sizedForRenderer_ = 0;
    mutable bool sized_ = false;
};

}  // namespace engine
