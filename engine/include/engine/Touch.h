#pragma once

#include "engine/Geometry.h"

namespace engine {

// One finger. Locations are in design units (origin lower left, y up), converted from the
// window's pixels by the rendering view, like on a device.
class Touch {
public:
    Touch(int id, Vec2 location, Vec2 start, Vec2 previous, Vec2 pixels)
        : id_(id), location_(location), start_(start), previous_(previous), pixels_(pixels) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getLocationInView() const { return pixels_; }  // window pixels, origin top left

    // Said by a listener whose touch down landed on nothing it answers (no button, no piece, no
    // scroll): while only one finger is heard, a finger that rests there (a thumb holding the
    // phone) keeps no other finger out; the next finger down takes over from it.
    void markResting() { resting_ = true; }
    bool isResting() const { return resting_; }

private:
    int id_;
    Vec2 location_;
    Vec2 start_;
    Vec2 previous_;
    Vec2 pixels_;
    bool resting_ = false;
};

}  // namespace engine
