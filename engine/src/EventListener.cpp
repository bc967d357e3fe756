/*
 * Each factory returns an autoreleased listener, so a caller keeping it past the pool's drain must
 * retain it.
 */
#include "engine/EventListener.h"

namespace engine {

TouchListener* TouchListener::create() {
    auto* listener = new TouchListener();
    listener->autorelease();
    return listener;
}

KeyboardListener* KeyboardListener::create() {
    auto* listener = new KeyboardListener();
    listener->autorelease();
    return listener;
}

}  // namespace engine
